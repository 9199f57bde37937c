/*
 * Plays out the end of a run on the result screen and checks its header, the lines that count up,
 * the sale of the bags, the tower score and the killer's picture. The fixture enters a location
 * with one hero; a test then prepares the hero and Prefs, and opens the screen through Show or
 * through the game's own ReturnToTheFortress and CharacterDeath. Watch runs frames until the
 * buttons appear and records the values that one line passes through, so a test can check the
 * steps as well as the end. The picture tests compare captures of the same screen with the picture
 * drawn in different colours.
 */
#include "game/core/character_statistic_database.h"
#include "game/items/so_item_usable.h"
#include "game/ui/death_screen_new.h"
#include "game/world/basic_list_adapter_bestiary.h"
#include "game/world/tower_game_mods_manager.h"
#include "game/world/tower_mod.h"
#include "platform/audio/audio.h"
#include "platform/common/calendar.h"
#include "platform/common/text.h"
#include "platform/input/virtual_input.h"
#include "platform/render/bitmap.h"
#include "platform/render/screen.h"
#include "platform/render/sprite.h"
#include "platform/widgets/anchors.h"
#include "platform/widgets/widgets.h"
#include "support/location_test.h"

namespace gloam {
namespace {

using enum DeathResultLine::ResultType;
using Outcome = DeathScreenNew::GameOverType;
using Texts = std::vector<std::string>;

class ResultScreenTest : public LocationTest {
protected:
    ResultScreenTest() {
        Enter();
        hero = SpawnHero();
    }

    static DeathScreenNew& Results() { return *DeathScreenNew::Instance; }
    void Show(Outcome outcome) { Results().ShowDeathScreen(Game().playerList, outcome); }

    // Looks through the lines now on the screen. A type without a line gives an empty string, so a
    // missing line and an empty one read the same.
    static std::string ValueOf(DeathResultLine::ResultType type) {
        for (const Ref<DeathResultLine>& line : Results().resultsArray) {
            if (line->type == type) return line->text_result->text;
        }
        return "";
    }

    // Every value that the line shows until the buttons appear; with `hurried`, the mouse is clicked all the while.
    Texts Watch(DeathResultLine::ResultType type, bool hurried = false) {
        Texts values;
        // The condition does the sampling as a side effect, once each time that RunUntil asks it.
        const auto done = [&] {
            if (hurried) VirtualInput::Press(MouseButton::left), VirtualInput::Release(MouseButton::left);
            // A value is recorded only when it differs from the last one, so a number that stands
            // for many frames counts once. With nothing recorded yet the comparison is with an
            // empty string, which keeps a line that has not appeared out of the record.
            if (ValueOf(type) != (values.empty() ? "" : values.back())) values.push_back(ValueOf(type));
            return Game().ButLeave->Owner()->ActiveInHierarchy();
        };
        // The hurried run has 4 instead of 20 to finish in, so the clicks must really shorten the
        // show.
        EXPECT_TRUE(RunUntil(done, hurried ? 4 : 20));
        return values;
    }

    // The result screen of a death at a monster's hands, shown whole.
    Ref<Mob> ShowKilledBy(std::string_view kind) {
        const Ref<Mob> killer = Spawn<Mob>(kind, {6, 6});
        RunFrames(1);
        hero->DamageSource = killer->ctrl;
        Show(Outcome::Death);
        // The recorded values are dropped; the call only brings the screen to its buttons by the
        // short way.
        Watch(SkillPoints, true);
        RunFrames(120);  // the buttons fade in last
        return killer;
    }

    // The screen with the killer's picture drawn in another colour.
    Bitmap PicturedIn(Color color) {
        // The colour stays changed after the call, so the screen's own tint has to be read, and
        // captured, before the first use.
        Results().image_killerIcon_creature->color = color;
        // A frame has to be drawn before the capture can show the new colour.
        RunFrames(1);
        return Screen::Capture();
    }

    static void Carry(Character& carrier, int price, bool passive = false) {
        // A copy for each call gives the items prices of their own: one bag can hold the same
        // potion at 10 and at 500.
        const Shared<SO_ItemUsable> item = CopyOf(Content::Load<SO_ItemUsable>("potion_health"));
        item->PriceNormal = price * 4;  // An untrained trader pays a quarter.
        item->passive = passive;
        carrier.inventory.push_back(item);
    }

    void EnterTower(int score) {
        Prefs::SetInt("Endless", 1);
        Prefs::SetInt("ObsidianTowerMode", 1);
        // The screen shows a tenth of the points collected: a score of 1000 adds 10000 points and
        // reads "1,000".
        hero->Player()->AddScore(score * 10);
        for (const int percent : {10, 25}) {
            const Shared<TowerMod> modifier = MakeAsset<TowerMod>();
            modifier->modScoreValue = percent;
            modifier->modIcon = Content::Load<Sprite>("wizard_head");
            Game().GetComponent<TowerGame_ModsManager>()->modifiersList.push_back(modifier);
        }
    }

    Ref<Character> hero;
};

TEST_F(ResultScreenTest, EachOutcomeHasItsHeaderAndOnlyAReturnSells) {
    Prefs::SetInt("maxRaids", 4);
    Carry(*hero, 10);
    // The return stands last because it sells the hero's only item. The four outcomes before it
    // have to leave the bag full.
    for (const auto& [outcome, header] : {std::pair{Outcome::Death, "Warrior has fallen"},
                                          {Outcome::Finish, "Warrior has turned back"},
                                          {Outcome::RaidDeath, "The raid is wiped out"},
                                          {Outcome::RaidEnd, "The raid is over"},
                                          {Outcome::ReturnToTheFortress, "Warrior has come home"}}) {
        Show(outcome);
        RunFrames();
        Watch(ItemsSell);
        const bool returned = outcome == Outcome::ReturnToTheFortress;
        EXPECT_EQ(Results().title_headerClass->text, header);
        // The return has the line of the sale alone; the others have no line, and the note takes
        // the place of the list.
        EXPECT_EQ(Count(Results().resultsArray), returned ? 1 : 0) << header;
        EXPECT_EQ(Results().emptyNote->ActiveSelf(), !returned) << header;
        EXPECT_EQ(hero->inventory.empty(), returned) << header;
        EXPECT_EQ(Game().ButRes->interactable, !returned) << header;
        EXPECT_EQ(Time::Scale(), 0);
    }
}

TEST_F(ResultScreenTest, KillsCountUpByRankUnlessHurried) {
    hero->killedMobs_normal = 1200;
    hero->killedMobs_upper = 3;
    hero->killedMobs_bosses = 1;
    Show(Outcome::Finish);
    // Normal kills come first, then the upper rank and the bosses are added: 1200, 1200 + 3 =
    // 1203, 1203 + 1 = 1204.
    EXPECT_EQ(Watch(KilledMonsters), (Texts{"1,200", "1,203", "1,204"}));
    Show(Outcome::Finish);
    // Watch ends as soon as ButLeave is active, which is how the first screen left it. The new
    // screen needs time to start afresh before it is watched.
    RunFrames();
    EXPECT_EQ(Watch(KilledMonsters, true), (Texts{"1,200", "1,204"}));
}

TEST_F(ResultScreenTest, TheSaleOfEveryBagIsShownItemByItemAndCreditedOnce) {
    Carry(*hero, 10);
    // The passive item is not for sale: its 500 must be missing from the sum.
    Carry(*hero, 500, true);
    // The second hero's bag goes into the same total: 0, then 10, then 10 + 25 = 35.
    Carry(*SpawnHero({12, 7}, 1), 25);
    Game().ReturnToTheFortress();
    EXPECT_EQ(Watch(ItemsSell), (Texts{"0", "+10", "+35"}));
    EXPECT_EQ(Game().curMoney, 35);
}

// Hurried, the rest of the bag is sold in one frame, and as many coin sounds at once would only be one loud noise.
TEST_F(ResultScreenTest, AHurriedSaleRingsOnce) {
    for (int i = 0; i < 6; ++i) Carry(*hero, 10);
    // Clears what was heard before, so that only the sounds of the sale are counted.
    Audio::ClearHistory();
    Game().ReturnToTheFortress();
    EXPECT_EQ(Watch(ItemsSell, true).back(), "60");
    EXPECT_EQ(std::ranges::count(Audio::History(), "ui_sell", &PlayedSound::clip), 1);
}

TEST_F(ResultScreenTest, QuittingAtOnceKeepsTheSaleAndTheRecord) {
    EnterTower(1000);
    Carry(*hero, 10);
    Game().ReturnToTheFortress();
    // No frame runs between the return and the restart. The money and the score must therefore be
    // stored by the call itself, not at the end of the counting on the screen.
    Restart();
    EXPECT_EQ(Prefs::GetInt("money"), 10);
    EXPECT_EQ(Prefs::GetInt("tower_score"), 1350);
}

TEST_F(ResultScreenTest, ModifiersRaiseTheScoreOneByOneAndACarriedScoreReplacesThem) {
    EnterTower(1000);
    Show(Outcome::Finish);
    // Both modifiers are reckoned from the bare score, not one upon the other: 1000 + 10% is 1100,
    // and 25% of 1000 more makes 1350, where compounding would give 1375.
    EXPECT_EQ(Watch(Score), (Texts{"1,000", "1,100", "1,350"}));
    EXPECT_TRUE(text::Contains(Results().GetResult(Score)->text_title->text, "New record"));

    // A score carried over is added in place of the modifiers: 1000 + 200 = 1200. That is below
    // the 1350 of the first showing, so the title loses its record note.
    Prefs::SetInt("towerScoreOnStart", 200);
    Show(Outcome::Finish);
    RunFrames();
    EXPECT_EQ(Watch(Score).back(), "1,200");
    EXPECT_FALSE(Results().GetResult(Score)->icon_popup->sprite);  // The carried score has no modifier's picture.
    EXPECT_EQ(Results().GetResult(Score)->text_title->text, "Score:");
    // The carried score is used up by being shown, and cannot count for a second run.
    EXPECT_EQ(Prefs::GetInt("towerScoreOnStart"), 0);
}

TEST_F(ResultScreenTest, TheLastFloorCountsOnlyWithoutMonsters) {
    // The depth is counted from 0, so 4 makes five floors. The hero's 7 cleared floors are not
    // shown beyond those five.
    Prefs::SetInt("realDeep", 4);
    hero->Player()->clearedFloors = 7;
    Show(Outcome::Finish);
    EXPECT_EQ(Watch(FloorsCleared), Texts{"5 of 5"});

    // One living monster takes the last floor off the count, 5 down to 4. The 2 extra floors are
    // shown beside the number and not added to it.
    SpawnMonster();
    Prefs::SetInt("addClearedFloors_0_0", 2);
    Show(Outcome::Finish);
    RunFrames();
    EXPECT_EQ(Watch(FloorsCleared), Texts{"4 (+2) of 5"});
}

TEST_F(ResultScreenTest, ADeathNamesTheKiller) {
    const Ref<Mob> killer = SpawnMonster({3, 3}, "Skeleton");
    RunFrames();
    hero->DamageSource = killer->ctrl;
    Game().CharacterDeath(hero);
    EXPECT_TRUE(Results().text_killerName->text.starts_with("Slain by: Skeleton")) << Results().text_killerName->text;
    EXPECT_FALSE(Results().image_killerIcon_creature->Empty());
}

// Every monster of the bestiary, small or large, boss or not, is drawn inside the killer's frame and in its middle,
// large enough to be made out: a boss's picture is drawn half as large again, and must still keep to the frame.
TEST_F(ResultScreenTest, TheKillerIsPicturedWholeInsideItsFrame) {
    // The search goes this many pixels past the frame, so that a figure spilling over the edge
    // widens its measured extent and fails the check.
    constexpr float kBand = 16;
    // One monster after another is spawned near the hero; with a million hit points their blows do
    // not kill him in the middle of the test.
    hero->hpMax = hero->HP = 1e6f;
    const Ref<SceneObject> frame = Results().image_killerPriorityBG->Owner()->Parent();
    for (const Ref<Mob>& kind : Content::Load<BestiaryCatalogue>("bestiary_catalogue")->Mobs) {
        SCOPED_TRACE(kind->creatureID);
        const Ref<Mob> killer = ShowKilledBy(kind->Owner()->Name());
        // The tint is faint: drawn opaque here, so that every pixel of the figure tells.
        const Bitmap with = PicturedIn(colors::kWhite);
        const Bitmap without = PicturedIn(colors::kClear);

        // Only the frame and a band round it, inside the report, are looked at: the world goes on moving behind it.
        const Rect box = BoundsOf(LaidOutRect(*Widget::Of(frame)), frame->World());
        const Rect looked = box.Expanded(kBand);
        // The bounds start inside out, so the first differing pixel sets all four. If none
        // differs, right stays at -1, which is what the assertion after the loops looks for.
        int left = with.Size().x, right = -1, low = with.Size().y, high = -1;
        for (int y = static_cast<int>(looked.y); y < static_cast<int>(looked.Max().y); ++y) {
            for (int x = static_cast<int>(looked.x); x < static_cast<int>(looked.Max().x); ++x) {
                // White against clear changes a pixel only where the figure is drawn, so equal
                // pixels belong to the frame or its surroundings.
                if (with.At(x, y) == without.At(x, y)) continue;
                left = std::min(left, x), right = std::max(right, x), low = std::min(low, y), high = std::max(high, y);
            }
        }
        ASSERT_GE(right, 0) << "nothing drawn; " << Results().text_killerName->text;
        // A pixel reaches from its index to the next one, hence the added 1: a figure in column 10
        // alone runs from 10 to 11 and is 1 wide.
        const Rect drawn =
            Rect::FromCorners({static_cast<float>(left), static_cast<float>(low)}, {right + 1.f, high + 1.f});
        EXPECT_TRUE(drawn.x >= box.x && drawn.y >= box.y && drawn.Max().x <= box.Max().x &&
                    drawn.Max().y <= box.Max().y)
            << "drawn " << drawn.x << "," << drawn.y << " " << drawn.width << "x" << drawn.height << " in " << box.x
            << "," << box.y << " " << box.width << "x" << box.height;
        EXPECT_NEAR(drawn.Center().x, box.Center().x, 3);
        EXPECT_NEAR(drawn.Center().y, box.Center().y, 3);
        EXPECT_GE(std::max(drawn.width, drawn.height), 0.5f * box.width);
        // Each killer is cleared away before the next one is spawned on the same spot.
        Destroy(killer->Owner());
        RunFrames(1);
    }
}

// The killer is drawn faint, as a ghost of itself, yet stands out of its frame: where the figure lies, the picture
// differs from the bare frame by a good part of the way from black to white.
TEST_F(ResultScreenTest, TheKillersFaintPictureStandsOutOfItsFrame) {
    hero->hpMax = hero->HP = 1e6f;
    const Ref<CreaturePicture> picture = Results().image_killerIcon_creature;
    // Brightness by the Rec. 709 weights, which add up to 1 and so keep the 0 to 255 range of the
    // channels.
    const auto luma = [](Pixel p) { return 0.2126f * p.r + 0.7152f * p.g + 0.0722f * p.b; };
    for (const std::string_view kind : {"Rat", "BugDirt", "Skeleton"}) {
        SCOPED_TRACE(kind);
        const Ref<Mob> killer = ShowKilledBy(kind);
        // The tint and the capture with it are taken first, since PicturedIn overwrites the
        // colour.
        const Color tint = picture->color;
        ASSERT_LT(tint.a, 0.5f);
        const Bitmap seen = Screen::Capture();
        const Bitmap opaque = PicturedIn(colors::kWhite);
        const Bitmap bare = PicturedIn(colors::kClear);

        const Rect box = Widget::Of(picture->Owner()->Parent())->ScreenRect();
        int figure = 0;
        float apart = 0;
        for (int y = static_cast<int>(box.y); y < static_cast<int>(box.Max().y); ++y) {
            for (int x = static_cast<int>(box.x); x < static_cast<int>(box.Max().x); ++x) {
                // The two strong captures tell where the figure is. Only there is the faint one
                // measured, so the empty part of the frame does not water down the average.
                if (opaque.At(x, y) == bare.At(x, y)) continue;
                ++figure;
                apart += std::abs(luma(seen.At(x, y)) - luma(bare.At(x, y)));
            }
        }
        // Keeps the division below from a zero count and the average from resting on a handful of
        // pixels. 200 pixels with a summed difference of 5000, for example, average 25 and pass.
        ASSERT_GT(figure, 100);
        EXPECT_GE(apart / figure, 20) << "on average, of 255";
        Destroy(killer->Owner());
        RunFrames(1);
    }
}

TEST_F(ResultScreenTest, TheJokeIsKeptForTheFirstOfApril) {
    for (const int day : {1, 2}) {
        Calendar::Set({.year = 2030, .month = 4, .day = day});
        // The same draws are scripted for both days, so that the date alone decides.
        Random::Script({0.5, 0.01});
        Show(Outcome::Finish);
        EXPECT_EQ(Results().title_headerClass->text == "SHOULD HAVE STAYED IN BED", day == 1);
    }
}

}  // namespace
}  // namespace gloam
