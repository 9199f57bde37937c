/*
 * Plays the screens and objects through which a hero, his pets and a hired archer grow, and checks
 * the outcome against worked sums. The stored integers are the shared state: a test writes points
 * and building levels there first, then loads the scene that is to work with them, presses its
 * buttons, and reads the same keys back. Most prices are checked through the points left over, so
 * one wrong step in a series shows in the final sum. Tests that need a living hero enter a
 * location and let a few frames pass before they touch the character sheet.
 */
#include "game/base/attribute_row.h"
#include "game/base/character_stats_chars_screen.h"
#include "game/base/character_stats_manager.h"
#include "game/base/chose_chars_manager.h"
#include "game/base/hiring_controller.h"
#include "game/base/home_test.h"
#include "game/base/mercenary_controller.h"
#include "game/base/pet_ui_controller.h"
#include "game/base/skill.h"
#include "game/base/skill_container.h"
#include "game/combat/buff.h"

namespace gloam {
namespace {

class HeroGrowthTest : public HomeTest {
public:
    // Loads the scene anew at each call, so a reference from an earlier call must not be used
    // after it.
    ChoseCharsManager& OpenSelection() { return Open<ChoseCharsManager>("characters"); }

    // Counts presses, not levels gained: a press that the building's cap or a closed skill refuses
    // simply changes nothing, and the callers rely on that.
    static void Train(ChoseCharsManager& selection, int slot, int times) {
        selection.ChoseSkillButton(slot);
        for (int i = 0; i < times; ++i) selection.BuySkillButton();
    }
};

// Levels 1 to 10 cost 1 + 2 + ... + 10 = 55 of the 100 points, which leaves 45. The last two of
// the twelve presses meet the cap and must be free. The hero's real level is one more than the
// levels bought, hence 11.
TEST_F(HeroGrowthTest, AttributesCostTheirNewValueUpToTheAcademysCap) {
    Store({{"curPoints0", 100}});
    ChoseCharsManager& selection = OpenSelection();
    for (int i = 0; i < 12; ++i) selection.UpgradeAttribute(0);
    ExpectStored({{"WARRIOR_endurance", 10}, {"curPoints0", 45}, {"realLvl_0", 11}});
    EXPECT_EQ(selection.attributes[0]->bonus->Text(), "+15.0 / +0.20");
}

// With the class building at 1 the skill in slot 2 is closed, so its press costs nothing and the
// five points go to slot 0. At building level 2 five presses buy two levels for three points, 45
// to 42. The reset returns both sums, 5 + 3, and ends at the 50 points of the start.
TEST_F(HeroGrowthTest, SkillsFollowTheClassBuildingAndAResetRefundsThem) {
    Store({{"curPoints0", 50}});
    Train(OpenSelection(), 2, 1);
    Train(OpenSelection(), 0, 5);
    ExpectStored({{"curPoints0", 45}, {"curSkill0_spd", 0}, {"curPrice0", 3}});

    Store({{"bld_war", 2}});
    ChoseCharsManager& selection = OpenSelection();
    ASSERT_EQ(selection.skillsUI[2]->lvl, 0);
    Train(selection, 2, 5);
    ExpectStored({{"curPoints0", 42}, {"curSkill0_spd", 2}, {"realLvl_0", 2}});
    selection.ResetSkills({}, true);
    ExpectStored({{"curPoints0", 50}, {"curSkill0_spd", 0}, {"realLvl_0", 1}});
}

// Nine levels cost 1 + 2 + ... + 9 = 45, taken from the points of class 2, whose number ends the
// keys. The three presses beyond the cap are free, and the reset pays the whole 45 back.
TEST_F(HeroGrowthTest, APetIsTrainedWithItsOwnersPointsUpToTheMenageriesCap) {
    Store({{"curChar", 2}, {"bld_wzrd", 1}, {"bld_animals", 1}, {"curPoints2", 100}});
    Prefs::SetString("pet2", "dog2");
    PetUI_controller& page = *OpenSelection().PetsUI;
    page.SelectPet();
    EXPECT_TRUE(page.noPetPicture->ActiveSelf());
    page.SelectPet(PetsDB::Pets::dog);
    EXPECT_FALSE(page.noPetPicture->ActiveSelf());
    for (int i = 0; i < 12; ++i) page.Upd(0);
    ExpectStored({{"dog2_hp", 9}, {"curPoints2", 55}});
    page.ResetCurrentPet();
    ExpectStored({{"dog2_hp", 0}, {"curPoints2", 100}});
}

// A pet is cut to 49 trained levels in sum, one below its level of 50. The lynx has 60, and its
// health alone falls from 30 to 19, which refunds 20 + 21 + ... + 30 = 275 to class 3. The dog's
// three forties become 16, 16 and 17: the cuts are spread over the highest values, and refund 684
// + 684 + 667 = 2035.
TEST_F(HeroGrowthTest, AnOvergrownPetIsTrimmedAndRefundedToItsOwnClass) {
    Store(
        {{"lynx3_hp", 30}, {"lynx3_dmg", 20}, {"lynx3_def", 10}, {"dog0_hp", 40}, {"dog0_dmg", 40}, {"dog0_def", 40}});
    Enter();
    const Ref<Mob> lynx =
        PetsDB::Get()->LoadPet(PetsDB::Pets::lynx, true, CharacterClasses::HUNTER)->GetComponent<Mob>();
    RunFrames(2);
    EXPECT_EQ(lynx->lvl, 50);
    EXPECT_FLOAT_EQ(lynx->HP_cur(), 24 * 2.33f);
    EXPECT_EQ(lynx->Armor, 60);
    ExpectStored({{"lynx3_hp", 19}, {"curPoints3", 275}, {"curPoints0", 0}});

    PetsDB::Get()->LoadPet(PetsDB::Pets::dog, true);
    ExpectStored({{"dog0_hp", 16}, {"dog0_dmg", 16}, {"dog0_def", 17}, {"curPoints0", 2035}});
}

// The sheet works on the hero and keeps its purchases pending. The hero's lvl here is the number
// of points left: strength from 3 to 4 costs 4 and the skill costs 2, so 8 falls to 2.
TEST_F(HeroGrowthTest, TheSheetStoresOnlyWhatIsApplied) {
    Store({{"bld_attributes", 1}, {"curPoints0", 8}, {"WARRIOR_strength", 3}});
    Enter();
    const Ref<Character> hero = Spawn<Character>("CharacterWarrior", kCentre);
    Game().Player_Add(hero);
    RunFrames(3);
    CharacterStatsManager& sheet = *Game().CSM;
    const auto spend = [&] {
        sheet.UpgradeAttribute(1);
        sheet.skill_1->UpgradeSkill();
    };
    sheet.SetCharacter(hero);
    spend();
    EXPECT_EQ(hero->lvl, 2);
    // Saving in the middle of a pending purchase must still write the 8 points, or leaving the
    // game would charge for upgrades that were not applied.
    Game().SavePrefs();
    ExpectStored({{"curPoints0", 8}});
    sheet.ResetUpgrades();
    EXPECT_EQ(hero->lvl, 8);
    EXPECT_EQ(hero->_attStrength, 3);
    ExpectStored({{"curPoints0", 8}, {"realLvl_0", 4}});

    spend();
    hero->xp_cur = 100000;
    sheet.ApplyUpgrades();
    // After the purchase is applied a reset has nothing to take back, so the stored values below
    // are those of the applied upgrades.
    sheet.ResetUpgrades();
    ExpectStored({{"curPoints0", 2}, {"WARRIOR_strength", 4}, {"realLvl_0", 6}});
    EXPECT_EQ(hero->ctrl->curSkillLvl_Spd(), 2);
    EXPECT_FLOAT_EQ(hero->xp_cur, hero->xp_max / 2);
}

TEST_F(HeroGrowthTest, TheSheetSaysWhenNoEffectIsOnTheHero) {
    Enter();
    const Ref<Character> hero = Spawn<Character>("CharacterWarrior", kCentre);
    Game().Player_Add(hero);
    RunFrames(3);
    CharacterStatsManager& sheet = *Game().CSM;
    sheet.SetCharacter(hero);
    EXPECT_TRUE(sheet.effectsEmpty->ActiveSelf());

    hero->AddEffect(Content::Load<Buff>("buff_HP_reg")->Copy());
    RunFrames(1);
    sheet.SetCharacter(hero);
    EXPECT_GT(sheet.effectsContainer->ChildCount(), 0);
    EXPECT_FALSE(sheet.effectsEmpty->ActiveSelf());
}

TEST_F(HeroGrowthTest, DeedsSayThatThereAreNoneUntilTheFirstIsCounted) {
    OpenSelection();
    CharacterStats_CharsScreen& panel = *Scene::FindComponent<CharacterStats_CharsScreen>();
    panel.ChangeTab(2);
    EXPECT_TRUE(panel.statsEmpty->ActiveSelf());
    EXPECT_FALSE(panel.statsHeaders->ActiveSelf());
    EXPECT_EQ(panel.statsRoot->ChildCount(), 0);

    // The count goes straight into the store, so the tab has to be opened again to draw it. It
    // belongs to class 1, while the selected hero is of class 0.
    Store({{"statsMain_char1_killedCreatures", 25}});
    panel.ChangeTab(2);
    EXPECT_EQ(panel.statsRoot->ChildCount(), 1);
    EXPECT_FALSE(panel.statsEmpty->ActiveSelf());
    EXPECT_TRUE(panel.statsHeaders->ActiveSelf());
    panel.stats_toggle_allCharacters->SetOn(false);
    EXPECT_TRUE(panel.statsEmpty->ActiveSelf()) << "the warrior, shown alone, has slain nothing";
}

// A chance of -1 rules out a lucky roll, so the count of misses alone decides. On floor 3 four
// misses are enough and three are not; on floor 5 even nine are too few, and without the garden no
// count helps. Staying resets the count to 0, and leaving adds one to it, also without the garden.
TEST_F(HeroGrowthTest, AMercenaryStaysByChanceOrAfterEnoughMisses) {
    const struct {
        int garden, floor, misses;
        bool stays;
    } cases[] = {{0, 3, 9, false}, {1, 3, 3, false}, {1, 3, 4, true}, {1, 5, 9, false}};
    for (const auto& [garden, floor, misses, stays] : cases) {
        Store({{"waterDung", garden}, {"curDeep", floor}, {"mercenary_Mercenary_Archer", misses}});
        Enter();
        SpawnHero();
        const Ref<MercenaryController> archer = Spawn<MercenaryController>("Mercenary_Archer", {3, 3});
        archer->chanceBeforeMinFloor = archer->chanceAfterMinFloor = -1;
        RunFor(0.3f);
        // The reference turns false once the archer is destroyed, which is how leaving shows.
        EXPECT_EQ(static_cast<bool>(archer), stays) << floor << " " << misses;
        ExpectStored({{"mercenary_Mercenary_Archer", stays ? 0 : misses + 1}});
    }
}

}  // namespace
}  // namespace gloam
