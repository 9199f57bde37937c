/*
 * Checks the perks a hero collects and the overlay that offers them as three cards. The first
 * tests give perks and one-time bonuses to the hero directly and read the totals, the list of what
 * is still available and the texts. The later ones open the overlay, which stops game time, wait
 * for the cards to come down, and press them: one press picks a card and a second takes it. Screen
 * positions are measured in pixels with y growing upwards.
 */
#include "game/actors/actor_test.h"
#include "game/base/passive_skill_card.h"
#include "game/base/passive_skills_database.h"
#include "game/base/passive_skills_ui.h"
#include "game/world_objects/container.h"
#include "platform/render/screen.h"
#include "platform/widgets/label.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using PerksTest = ActorTest;

// With the list of available perks emptied, the one real card left to offer is the next level of
// the perk already owned, and one-time bonuses fill the other two places. Taking that card must
// replace the first level's effects, so 50 and -2 are the values of one level and not a sum of
// two.
TEST_F(PerksTest, ALevelReplacesTheOneBeforeIt) {
    const auto stone = Content::Load<PassiveSkill>("perk_StoneFlesh");
    hero->AddPassiveSkill(stone);
    hero->availablePassiveSkills.clear();
    const auto cards = hero->GetRandomPerks(3);
    ASSERT_TRUE(Count(cards) == 3 && cards[1].As<OneTimeBonus>() && cards[2].As<OneTimeBonus>());

    hero->AddPassiveSkill(cards[0]);
    EXPECT_EQ(hero->GetPassiveParam(PerkKind::stats_DefPhys), 50);
    EXPECT_EQ(hero->Att_Agility(), -2);
    // The hero's level is kept apart from the loaded asset, which other heroes and tests share.
    EXPECT_EQ(stone->lvl, 0);
    EXPECT_EQ(hero->ClearCounterNextPerk(), 3);
}

// Taking one perk also removes its rival from the list that later cards are drawn from, so the two
// can't be owned together.
TEST_F(PerksTest, APerkShutsOutItsRivals) {
    hero->AddPassiveSkill(Content::Load<Perk>("perk_Sprint"));
    EXPECT_EQ(Count(hero->availablePassiveSkills), 9);
    EXPECT_FALSE(Contains(hero->availablePassiveSkills, Content::Load<PassiveSkill>("perk_Concentration")));
}

TEST_F(PerksTest, EveryLineOfEveryPerkHasItsText) {
    for (const auto& skill : PassiveSkillsDatabase::Instance()->skillsDB) {
        EXPECT_EQ(skill->maxLvl(), 3);
        // The penalty text and the penalty effects must be present or absent together: a text
        // without effects would mislead, and effects without a text would be hidden from the
        // player.
        EXPECT_EQ(skill->GetPenaltyDescription().empty(), skill->penaltyValue.effects.empty());
        for (int level = 0; level < skill->maxLvl(); ++level)
            EXPECT_EQ(skill->GetDescription(level).find("..."), std::string::npos) << skill->GetTitle();
    }
    // Built by hand to pin the markup: the sign belongs to the number, and the percent sign gets a
    // colour tag of its own.
    const PassiveSkillEffect effect{PerkKind::params_xpMod, 15, {}};
    EXPECT_EQ(effect.ToString(), "<color=yellow>+15</color><color=yellow>%</color> experience");
}

TEST_F(PerksTest, BonusesGrowWithTheFloorAndPayAtOnce) {
    const auto gold = Content::Load<OneTimeBonus>("bonus_AddGold");
    for (const auto& [floor, amount] : {std::pair{1, 500}, {3, 750}, {90, 20000}})
        EXPECT_EQ(gold->GetValue(floor), amount);
    for (const char* name : {"bonus_AddHP", "bonus_AddHP", "bonus_AddXP"})
        hero->AddPassiveSkill(Content::Load<Perk>(name));
    RunFor(1);
    EXPECT_EQ(hero->HP_max(), 102);
    // The health bonus was taken twice but is saved as one entry with a count of 2, so a repeated
    // bonus does not lengthen the saved list.
    EXPECT_EQ(hero->PassiveSkills().PerksToSave().at(0)->count, 2);
    EXPECT_NEAR(hero->xp_cur, 30, 0.01f);
}

// The chest must stand clear of the hero and yet within reach, between 0.5 and 1.2 away, and its
// contents must be there before it is opened.
TEST_F(PerksTest, TheLuckyFindPutsAFullChestBesideTheHero) {
    hero->AddPassiveSkill(Content::Load<Perk>("bonus_SpawnRandomChest"));
    RunFrames(2);
    const Ref<SceneObject> chest = Scene::Find("Chest4(Clone)");
    ASSERT_TRUE(chest);
    const float distance = Distance(chest->Position2D(), hero->Position2D());
    EXPECT_TRUE(distance >= 0.5f && distance <= 1.2f) << distance;
    EXPECT_FALSE(chest->GetComponent<Container>()->droped.empty());
    EXPECT_EQ(hero->PerksCounter(), 1);
}

TEST_F(PerksTest, TheOverlayStopsTimeUntilACardIsTakenAndGivesOnlyOne) {
    Game().ShowGetSkillsScreen();
    PassiveSkillsUI& overlay = *PassiveSkillsUI::Instance;
    // Pressed while the cards are still on their way, this must not take anything. The counter is
    // still 0 after the next press as well.
    overlay.ActivateSkill(1);
    // The overlay has to move by a clock that ignores the time scale, since game time stands at 0
    // throughout.
    RunFor(3);
    EXPECT_EQ(Time::Scale(), 0);
    overlay.ActivateSkill(2);
    EXPECT_EQ(hero->PerksCounter(), 0);
    // The first of these four presses takes the card picked above. The other three land while the
    // overlay is closing and must not give a second perk.
    for (int press = 0; press < 4; ++press) overlay.ActivateSkill(2);
    EXPECT_EQ(hero->PerksCounter(), 1);
    RunFor(3.1f);
    EXPECT_TRUE(Time::Scale() == 1 && !overlay.IsVisible());
}

// Each card waits out of sight for its turn to drop: none hangs under the top of the screen before it falls, however
// tall the window, and all come to rest in it.
TEST_F(PerksTest, ACardWaitsOutOfSightForItsTurnToDrop) {
    PassiveSkillsUI& overlay = *PassiveSkillsUI::Instance;
    // A wide window and a nearly square one, since a starting height that hides the cards in one
    // could leave them in view in the other.
    for (const auto& [width, height] : {std::pair(1920, 1080), {1280, 1024}}) {
        SCOPED_TRACE(Format("{0}x{1}", width, height));
        Screen::SetResolution(width, height, false);
        RunFrames(2);
        Game().ShowGetSkillsScreen();
        // True while the card's lower edge is at or over the upper edge of the window, so that no
        // part of it can be seen.
        const auto above = [&](int card) {
            return Widget::Of(overlay.skillsUI.at(card)->Owner())->ScreenRect().y >= static_cast<float>(height);
        };
        RunFor(0.3f);
        for (const int card : {0, 1, 2}) EXPECT_TRUE(above(card)) << card;
        RunFor(0.5f);  // the first is falling
        EXPECT_FALSE(above(0));
        for (const int card : {1, 2}) EXPECT_TRUE(above(card)) << card;
        RunFor(3);
        for (const int card : {0, 1, 2}) {
            const Rect rect = Widget::Of(overlay.skillsUI.at(card)->Owner())->ScreenRect();
            EXPECT_TRUE(rect.y >= 0 && rect.Max().y <= height) << card;
        }
        // Picks and then takes the middle card, so that the overlay closes and the next window
        // size begins with a fresh one.
        overlay.ActivateSkill(1);
        overlay.ActivateSkill(1);
        RunFor(3.1f);
        ASSERT_FALSE(overlay.IsVisible());
    }
}

// A card shows a penalty only where its perk has one, and the second line stands a line under the title.
TEST_F(PerksTest, TheOverlayShowsAPenaltyOnlyWhereThereIsOne) {
    Game().ShowGetSkillsScreen();
    PassiveSkillsUI& overlay = *PassiveSkillsUI::Instance;
    // Replaces the drawn cards with a known pair, one without a penalty and one with it, since a
    // random draw could not promise both.
    overlay.SetData({Content::Load<Perk>("perk_Sprint"), Content::Load<Perk>("perk_StoneFlesh")}, hero);
    EXPECT_FALSE(overlay.skillsUI[0]->text_penalty->Owner()->ActiveSelf());
    EXPECT_TRUE(overlay.skillsUI[1]->text_penalty->Owner()->ActiveSelf());
    EXPECT_TRUE(overlay.txt_header2->text.starts_with("\n"));
}

// A pointer that picks a card by its Take button finds the button under it again once the card has grown, and a class
// card says what its "X" stands for.
TEST_F(PerksTest, ACardGrowsAboutItsTakeButtonAndAClassCardExplainsItsMark) {
    PassiveSkillsUI& overlay = *PassiveSkillsUI::Instance;
    overlay.SetData(overlay.customCards_characters, "", "");
    overlay.ShowUI();
    RunFor(3);
    PassiveSkillCard& side = *overlay.skillsUI[0];
    // Measured before the card grows, as a resting mouse would be. If the card grew about its own
    // middle, the button would slide away from this point.
    const Vec2 pointer = Widget::Of(side.btn_activateSkill->Owner())->ScreenRect().Center();
    overlay.ActivateSkill(0);
    RunFor(1);
    const Rect grown = Widget::Of(side.btn_activateSkill->Owner())->ScreenRect();
    // The negative margin shrinks the button, so the pointer must lie well inside it and not just
    // on its edge.
    EXPECT_TRUE(grown.Expanded(-grown.height / 4).Contains(pointer));
    EXPECT_EQ(side.text_curLvl->Text(), "X");
    ASSERT_TRUE(side.text_customLvlCaption);
    EXPECT_TRUE(side.text_customLvlCaption->Owner()->ActiveInHierarchy());
    EXPECT_FALSE(side.text_customLvlCaption->Text().empty());

    // The same card widgets are filled again with perks, so the caption left by the class cards
    // has to be switched off explicitly.
    Game().ShowGetSkillsScreen();
    EXPECT_FALSE(side.text_customLvlCaption->Owner()->ActiveSelf()) << "a perk has a level of its own";
}

}  // namespace
}  // namespace gloam
