/*
 * Tests the home base through its manager: the tree of buildings and its picture, purchases, gold
 * and gems, pad selection and leaving. Progress is kept in stored values, so a test that needs a
 * certain state stores it, opens the base, acts through the manager's button methods and compares
 * what is stored afterwards. Building levels are stored before the base is opened, while money may
 * also be changed with it open. Rewards still on their way when the scene ends must be stored in
 * full as well.
 */
#include "game/base/base_manager.h"

#include "game/base/building.h"
#include "game/base/home_test.h"
#include "game/player/key_binding.h"
#include "platform/common/calendar.h"
#include "platform/input/virtual_input.h"
#include "platform/render/screen.h"

namespace gloam {
namespace {

class BaseTest : public HomeTest {
public:
    BaseManager& OpenBase() { return Open<BaseManager>("Base"); }

    // Chooses a building as a press on its button would, by its index in buildingsDB. The base
    // must be open and the id must exist, as the search result is used unchecked. The building is
    // returned even when it is locked and the selection stays where it was.
    static Building& Select(std::string_view id) {
        BaseManager& base = *BaseManager::Instance;
        const auto found =
            std::ranges::find(base.buildingsDB, id, [](const Ref<Building>& each) { return each->nameID; });
        base.ButtBuilding(IndexOf(base.buildingsDB, *found));
        return **found;
    }
};

// Dates are given as year, month, day and hour, and an empty result means that no hours are
// counted. From 1 to 12 o'clock gives 11, from 1 to 13 gives none, and a clock set back gives 0
// rather than a negative number. Elapsed hours alone do not settle a row: 18 to 5 o'clock is also
// 11 hours, yet expects none.
TEST(HourlyGold, CountsShortAbsencesOnly) {
    const struct {
        DateTime collected, now;
        std::optional<int> hours;
    } cases[] = {
        {{0, 0, 0, 0}, {2026, 5, 4, 9}, {}},      {{2026, 5, 4, 1}, {2026, 5, 4, 12}, 11},
        {{2026, 5, 4, 1}, {2026, 5, 4, 13}, {}},  {{2026, 5, 4, 20}, {2026, 5, 5, 5}, 9},
        {{2026, 5, 4, 20}, {2026, 5, 5, 8}, {}},  {{2026, 5, 4, 18}, {2026, 5, 5, 5}, {}},
        {{2026, 1, 31, 15}, {2026, 2, 1, 2}, 11}, {{2028, 2, 29, 21}, {2028, 3, 1, 2}, {}},
        {{2026, 5, 4, 9}, {2026, 5, 2, 20}, 0},   {{2026, 5, 4, 9}, {2026, 3, 9, 20}, 0},
    };
    for (const auto& [collected, now, hours] : cases) {
        EXPECT_EQ(BaseManager::needCount(collected, now), hours) << collected.ToText() << " to " << now.ToText();
    }
}

// A parent at a smaller index rules out cycles and means that every building leads back to the
// first one, "base". Code that walks the list in order can thus count on meeting a parent before
// its children.
TEST_F(BaseTest, TheBuildingsFormOneTreeWithParentsListedFirst) {
    const BaseManager& base = OpenBase();
    ASSERT_EQ(Count(base.buildingsDB), 31);
    EXPECT_EQ(base.buildingsDB.front()->nameID, "base");
    for (int index = 1; index < Count(base.buildingsDB); ++index) {
        const Building& building = *base.buildingsDB[index];
        const int parent = IndexOf(base.buildingsDB, building.Parent);
        EXPECT_TRUE(parent >= 0 && parent < index) << building.nameID;
        for (int row = 0; row < Count(building.levels); ++row) {
            // A brace left in the text would be a placeholder that was not filled in.
            const std::string text =
                building.GetLocalizedUpgrade(row, building.updType == Building::UpdTypes::manual ? "" : "1");
            EXPECT_TRUE(!text.empty() && text.find('{') == std::string::npos) << building.nameID << row << text;
        }
    }
}

// A road from a building to its parent passes no other building's picture, whatever terrace it climbs.
TEST_F(BaseTest, NoRoadCrossesTheBuildingsBetweenAChildAndItsParent) {
    for (const char* id :
         {"trader", "arch", "attributes", "hsptl", "pockets", "blacksmith", "wzrd", "bestiary", "fght", "crit",
          "stacks", "map", "shop", "critChance", "defence", "boat", "campChance", "campLevel", "campForge"}) {
        // Stored before the base is opened, so that it opens with these buildings bought and their
        // roads showing.
        Prefs::SetInt(std::string("bld_") + id, 1);
    }
    const BaseManager& base = OpenBase();
    // The middle of a picture: the plinth below it, along which the roads of one terrace run, is left out.
    constexpr Vec2 kPictureFrom{-56, -40}, kPictureTo{56, 90};
    int roads = 0;
    std::vector<std::string> crossings;
    for (const Ref<Building>& building : base.buildingsDB) {
        for (const Ref<SceneObject>& road : building->corridor) {
            if (!road->ActiveSelf()) continue;
            ++roads;
            const Widget& strip = *Widget::Of(road);
            const Vec2 from = strip.offset;
            // A road is a strip that starts at its offset and runs for its width along its angle:
            // from {0, 0}, a width of 100 at 90 degrees ends at {0, 100}.
            const Vec2 to = from + strip.width * Vec2(std::cos(road->LocalAngle() * kDegToRad),
                                                      std::sin(road->LocalAngle() * kDegToRad));
            for (const Ref<Building>& other : base.buildingsDB) {
                // A road has to touch the two buildings it joins, so these are left out.
                if (other == building || other == building->Parent) continue;
                const Vec2 at = other->GetComponent<Widget>()->offset;
                // Steps along the road by a hundredth of its length. A road of 300 is sampled
                // every 3 units, fine enough for a picture 112 wide and 130 high. Subtracting the
                // other building's offset puts the point in that picture's own coordinates.
                for (float t = 0; t <= 1; t += 0.01f) {
                    const Vec2 point = from + (to - from) * t - at;
                    if (point.x > kPictureFrom.x && point.x < kPictureTo.x && point.y > kPictureFrom.y &&
                        point.y < kPictureTo.y) {
                        crossings.push_back(building->nameID + " over " + other->nameID);
                        // One point inside is enough, so a road is reported once for each building
                        // it crosses.
                        break;
                    }
                }
            }
        }
    }
    // Without this count the test would also pass if no road were shown at all.
    EXPECT_EQ(roads, 20);
    EXPECT_THAT(crossings, testing::IsEmpty());
}

// The hill is drawn whole in any window, and in a squarer one, where its view is taller than the picture, the rock
// and its forest still reach the view's lower edge instead of ending over a strip of sky.
TEST_F(BaseTest, TheHillReachesTheBottomOfItsViewInAnyWindow) {
    OpenBase();
    const Ref<SceneObject> view = Scene::Find("Stronghold/View");
    const Ref<SceneObject> hill = Scene::Find("Stronghold/View/Hill");
    const Ref<SceneObject> crag = Scene::Find("Stronghold/View/Hill/Crag");
    ASSERT_TRUE(view && hill && crag);
    // The first size comes again at the end, so it is also checked after the window has had other
    // shapes.
    for (const auto& [width, height] :
         {std::pair(1920, 1080), {1280, 720}, {1280, 1024}, {1024, 768}, {1480, 720}, {1920, 1080}}) {
        Screen::SetResolution(width, height, false);
        // The layout gets two frames to follow the new size before the rectangles are read.
        RunFrames(2);
        const Rect frame = Widget::Of(view)->ScreenRect(), picture = Widget::Of(hill)->ScreenRect();
        // y grows upwards, so the crag's lower edge must lie at or below that of the view, while
        // the hill's picture stays between the view's lower and upper edges. One unit is allowed
        // for rounding.
        EXPECT_LE(Widget::Of(crag)->ScreenRect().y, frame.y + 1) << width << "x" << height;
        EXPECT_GE(picture.y, frame.y - 1) << width << "x" << height;
        EXPECT_LE(picture.Max().y, frame.Max().y + 1) << width << "x" << height;
    }
}

TEST_F(BaseTest, APurchaseTakesItsPriceAndOpensTheChildren) {
    // Enough for hsptl at 100, which leaves 299, one short of the 300 that crit costs.
    Store({{"money", 100 + 299}});
    BaseManager& base = OpenBase();
    const Building& well = Select("crit");
    EXPECT_EQ(base.selectedIndex, 0) << "a locked building cannot be selected";
    Select("hsptl");
    base.ButBuy();
    Select("crit");
    base.ButBuy();
    ExpectStored({{"bld_hsptl", 1}, {"bld_crit", 0}, {"money", 299}, {"guildLvl", 3}});
    // The purchase of hsptl opened crit, so its button works even though the money did not
    // suffice.
    EXPECT_TRUE(well.GetComponent<Button>()->interactable);
    // The missing coin is added while the base is open and crit is still selected, so the same
    // button now buys it and leaves 0.
    Store({{"money", 300}});
    base.ButBuy();
    ExpectStored({{"bld_crit", 1}, {"money", 0}});
}

TEST_F(BaseTest, PagesThroughTheLevelsAndStopsAtTheCap) {
    // hsptl at level 2 shows 6% now and 9% next, 3% a level. war is stored at 30, above its cap,
    // and must be read as 25.
    Store({{"bld_war", 30}, {"bld_hsptl", 2}, {"money", 1'000'000}});
    BaseManager& base = OpenBase();
    Select("hsptl");
    EXPECT_EQ(base.updText->Text(), "Next: +9% health");
    base.UpgText_Change(false);
    EXPECT_EQ(base.updText->Text(), "Now: +6% health");

    EXPECT_EQ(Select("war").lvl, 25);
    base.ButBuy();
    EXPECT_EQ(base.updText->Text(), "Skills grow to level 25");
    EXPECT_FALSE(base.updBtn_next->Owner()->ActiveSelf());
    // There was money in plenty, so an untouched sum shows that the cap stopped the purchase, not
    // the price.
    ExpectStored({{"money", 1'000'000}});
}

TEST_F(BaseTest, APadFindsTheChosenBuildingAgainButNotInTheFrameOfAClick) {
    Store({{"input", static_cast<int>(InputTypes::GAMEPAD)}});
    VirtualInput::PlugPad();
    BaseManager& base = OpenBase();
    Select("war");
    RunFor(0.5f);
    const Ref<SceneObject> node = base.buildButtonsDB[base.selectedIndex]->Owner();

    // With the selection cleared and the mouse pressed, the first frame must leave it empty. The
    // next frame brings the chosen building back, though the button is still held.
    Selection::Clear();
    VirtualInput::MoveMouse({5, 5});
    VirtualInput::Press(MouseButton::left);
    RunFrames(1);
    EXPECT_FALSE(Selection::Current());
    RunFrames(1);
    EXPECT_EQ(Selection::Current(), node);

    VirtualInput::Release(MouseButton::left);
    // With no building chosen, the pad falls back to def_building.
    base.selectedIndex = -1;
    Selection::Clear();
    RunFrames(1);
    EXPECT_EQ(Selection::Current(), base.def_building);
}

TEST_F(BaseTest, CollectedGoldArrivesInFullHoweverTheVisitEnds) {
    // The gold may arrive undisturbed, or be cut short by a change of scene or by a restart.
    const std::function<void()> endings[] = {[&] { RunFor(3); }, [&] { LoadScene("characters"); }, [&] { Restart(); }};
    for (const auto& end : endings) {
        Store({{"money", 0}, {"year", 0}});
        OpenBase().GetCurGold();
        RunFor(0.2f);
        // Shows that the gold is still on its way, so that the ending really interrupts it.
        EXPECT_LT(Prefs::GetInt("money"), 400);
        end();
        ExpectStored({{"money", 400}});
        // Opening the base again must offer nothing more, or the same gold could be collected
        // twice.
        EXPECT_EQ(OpenBase().curGold, 0);
    }
}

TEST_F(BaseTest, GemsStillWaitingAreCreditedOnLeaving) {
    OpenBase().GemsSpawn(Content::Template("flying_gem"), {300, 300}, 40);
    // Leaves soon after the gems appear; all 40 must be stored, however many have landed by then.
    RunFor(0.3f);
    LoadScene("characters");
    ExpectStored({{"gems", 40}});
}

TEST_F(BaseTest, TheCommunityPaysOnce) {
    BaseManager& base = OpenBase();
    // Both rounds confirm, yet the total must be 25 and not 50.
    for (int visit = 0; visit < 2; ++visit) {
        base.Comunity();
        base.ComunityConfirm(visit);
        RunFor(0.5f);
    }
    ExpectStored({{"gems", 25}, {"inviteNew", -1}});
}

TEST_F(BaseTest, LeavingWaitsForTheCloudOnlyBriefly) {
    Store({{"set_CloudSync", 1}});
    BaseManager& base = OpenBase();
    base.GetCurGold();
    base.ButNext();
    // With set_CloudSync on, the next scene must be reached within 4, whether or not the cloud has
    // answered.
    EXPECT_TRUE(RunUntil([] { return Scene::Name() == "characters"; }, 4));
}

}  // namespace
}  // namespace gloam
