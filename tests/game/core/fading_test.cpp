#include "game/core/fading.h"

#include "support/location_test.h"

namespace gloam {
namespace {

using FadingTest = LocationTest;

TEST_F(FadingTest, TheCampGrowsLikelierWithEveryFloorWithoutOne) {
    struct Case {
        int level, floorsSince;
        bool rareCamps;
        float chance;
    };
    Enter();
    Game().curDungLvl = 20;
    Prefs::SetInt("ObsidianTowerMode", 1);
    for (const Case& test : {Case{3, 4, false, 0.2f},
                             {3, 1, false, -0.1f},
                             {3, 7, false, 0.55f},
                             {3, 7, true, 0},
                             {3, 12, true, 0.55f},
                             {0, -1, false, 0.12f},
                             {9, 3, false, 0.12f}}) {
        Prefs::SetInt("lastShopFloor", 20 - test.floorsSince);
        Prefs::SetInt("towerMods_RareCamp", test.rareCamps ? 3 : 2);
        EXPECT_NEAR(Fading::TraderChance(test.level), test.chance, 1e-6) << test.floorsSince;
    }
}

TEST_F(FadingTest, DetoursKeepTheWayBack) {
    const auto leaveFloor = [&](std::initializer_list<double> draws) {
        Prefs::DeleteKey("lastShopFloor");
        Prefs::SetInt("curDeep", 4);
        Enter("locationType: generatedDungeon");
        Random::Script(draws);
        Fading::LoadScene("test_arena", false, true, true);
        EXPECT_EQ(Random::ScriptedDrawsLeft(), 0);
        EXPECT_TRUE(RunUntil([] { return Scene::Name() == "_loadingScreen"; }));
        EXPECT_EQ(Prefs::GetString("loc"), "test_arena");
        return Prefs::GetString("sceneName");
    };
    EXPECT_EQ(leaveFloor({0.11}), "_shop");
    EXPECT_EQ(Prefs::GetInt("lastShopFloor"), 4);
    EXPECT_EQ(leaveFloor({0.13, 0.05, 0.5}), "_ambush2");
    EXPECT_EQ(leaveFloor({0.13, 0.07, 0.04, 0.3}), "_treasury3");
    EXPECT_EQ(Prefs::GetString("prevLocation"), "arena_3");
    EXPECT_EQ(leaveFloor({0.13, 0.07, 0.06}), "test_arena");
    EXPECT_FALSE(Prefs::HasKey("prevLocation"));
}

TEST_F(FadingTest, TheLoadingScreenFallsBackFromAnUnknownScene) {
    Prefs::SetString("sceneName", "nowhere");
    Prefs::SetString("locationStringBckp", "test_arena");
    LoadScene("_loadingScreen");
    EXPECT_TRUE(RunUntil([] { return Scene::Name() == "test_arena" && Fading::GameStarted(); }));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace gloam
