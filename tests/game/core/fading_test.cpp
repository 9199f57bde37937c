/*
 * Follows the way from one floor to the next: the chance of a camp, the draw of a detour, the keys
 * that remember the destination, the seed that belongs to a run and the fallback of the loading
 * screen. Nearly all state passes through Prefs and the shared Random, so the tests set the keys
 * they depend on before each step.
 */
#include "game/core/fading.h"

#include "game/core/run_keys.h"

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
    // At level 3 the chance climbs from -0.1 after one floor to 0.55 after seven, and it is not
    // clamped at zero. Rare camps delay the climb: seven floors give 0 and twelve give 0.55.
    // Levels 0 and 9 give a flat 0.12 here.
    for (const Case& test : {Case{3, 4, false, 0.2f},
                             {3, 1, false, -0.1f},
                             {3, 7, false, 0.55f},
                             {3, 7, true, 0},
                             {3, 12, true, 0.55f},
                             {0, -1, false, 0.12f},
                             {9, 3, false, 0.12f}}) {
        // With the current floor at 20, floorsSince 4 stores floor 16 as the last camp.
        Prefs::SetInt("lastShopFloor", 20 - test.floorsSince);
        Prefs::SetInt("towerMods_RareCamp", test.rareCamps ? 3 : 2);
        EXPECT_NEAR(Fading::TraderChance(test.level), test.chance, 1e-6) << test.floorsSince;
    }
}

TEST_F(FadingTest, DetoursKeepTheWayBack) {
    // Leaves floor 4 with scripted draws and returns the scene to be loaded. No draw may be left
    // over, so the length of each script also fixes how many draws are made.
    const auto leaveFloor = [&](std::initializer_list<double> draws) {
        // A camp met by an earlier call stores its floor here, which would shift the chance of the
        // next one.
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
    // 0.13 misses the camp, 0.05 hits the ambush and 0.5 picks its variant. In the next case 0.07
    // misses the ambush too, 0.04 hits the treasury and 0.3 picks among those.
    EXPECT_EQ(leaveFloor({0.13, 0.05, 0.5}), "_ambush2");
    EXPECT_EQ(leaveFloor({0.13, 0.07, 0.04, 0.3}), "_treasury3");
    EXPECT_EQ(Prefs::GetString("prevLocation"), "arena_3");
    EXPECT_EQ(leaveFloor({0.13, 0.07, 0.06}), "test_arena");
    EXPECT_FALSE(Prefs::HasKey("prevLocation"));
}

// The chances are those of separate draws: a camp first, then an ambush, then a treasury.
TEST_F(FadingTest, TheDetourOfAFloorFollowsItsRunAloneAtTheChancesOfOld) {
    constexpr int kRuns = 100, kFloors = 200;
    std::map<std::string, int> seen;
    for (std::uint64_t run = 1; run <= kRuns; ++run) {
        for (int floor = 1; floor <= kFloors; ++floor) {
            const std::optional<std::string> detour = Fading::DetourOf(run, floor, 0.12f, 0.06f);
            // Reseeding the shared generator between two equal calls shows that the answer does
            // not depend on it.
            Random::Seed(run * floor);
            EXPECT_EQ(Fading::DetourOf(run, floor, 0.12f, 0.06f), detour);
            // Four characters are enough to fold the numbered variants of a detour into one kind.
            ++seen[detour ? detour->substr(0, 4) : "none"];
        }
    }
    const auto share = [&](const char* kind) { return seen[kind] / static_cast<float>(kRuns * kFloors); };
    EXPECT_NEAR(share("_sho"), 0.12f, 0.01f);
    // An ambush is drawn only where no camp came: 0.88 * 0.06 is about 0.053. A treasury needs
    // both to miss, which gives about 0.041.
    EXPECT_NEAR(share("_amb"), 0.88f * 0.06f, 0.01f);
    EXPECT_NEAR(share("_tre"), 0.88f * 0.94f * 0.05f, 0.01f);
}

TEST_F(FadingTest, TheStairsOfARunTurnAsideAlikeWhateverWasDrawnBeforeAndAnEndedRunDrawsAnew) {
    const auto leaveFloor = [&](std::uint64_t shared) {
        Prefs::SetInt("curDeep", 4);
        Enter("locationType: generatedDungeon");
        Random::Seed(shared);
        Fading::LoadScene("test_arena", false, true, true);
        EXPECT_TRUE(RunUntil([] { return Scene::Name() == "_loadingScreen"; }));
        return Prefs::GetString("sceneName");
    };
    std::set<std::string> ways;
    for (int run = 0; run < 10; ++run) {
        RunKeys::Reset();
        Prefs::SetInt("lastShopFloor", -10);
        const std::string way = leaveFloor(run);
        const int seed = Prefs::GetInt(RunKeys::kSeed);
        EXPECT_NE(seed, 0);
        // Other seeds of the shared generator must change neither the way nor the stored seed
        // while the run lasts.
        for (const std::uint64_t shared : {run + 100u, run + 200u}) {
            Prefs::SetInt("lastShopFloor", -10);
            EXPECT_EQ(leaveFloor(shared), way);
            EXPECT_EQ(Prefs::GetInt(RunKeys::kSeed), seed);
        }
        ways.insert(way);
    }
    // Guards against a detour that is the same for every run, which would pass all the checks
    // above.
    EXPECT_GT(ways.size(), 1u);
}

TEST_F(FadingTest, ANewRunDropsTheSeedThatAnUncountedOneLeft) {
    Prefs::SetInt(RunKeys::kSeed, 777);
    Prefs::SetInt("newDungeon", 0);
    Enter("locationType: generatedDungeon");
    SpawnHero();
    EXPECT_FALSE(Prefs::HasKey(RunKeys::kSeed));
    // newDungeon is not set again here, so this second spawn counts as a later floor and must
    // leave the seed alone.
    Prefs::SetInt(RunKeys::kSeed, 778);
    Enter("locationType: generatedDungeon");
    SpawnHero();
    EXPECT_EQ(Prefs::GetInt(RunKeys::kSeed), 778) << "the next floor of the same run keeps it";
}

TEST_F(FadingTest, TheLoadingScreenFallsBackFromAnUnknownScene) {
    Prefs::SetString("sceneName", "nowhere");
    Prefs::SetString("locationStringBckp", "test_arena");
    LoadScene("_loadingScreen");
    EXPECT_TRUE(RunUntil([] { return Scene::Name() == "test_arena" && Fading::GameStarted(); }));
    // The unknown scene is reported exactly once, and taking the errors lets the test expect that
    // report.
    EXPECT_EQ(TakeErrors().size(), 1u);
}

}  // namespace
}  // namespace gloam
