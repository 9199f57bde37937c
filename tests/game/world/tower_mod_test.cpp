/*
 * Takes two incompatible modifiers through buying and switching on an edit copy, which
 * isActive(true) reads, and then checks the stored state, which counts only during a tower run.
 */
#include "game/world/tower_mod.h"

#include "game/core/file_based_prefs.h"
#include "support/world_test.h"

namespace gloam {
namespace {

using TowerModTest = WorldTest;

TEST_F(TowerModTest, IsBoughtThenSwitchedAndActsOnlyInATowerRun) {
    using enum TowerMod::ModTypes;
    const auto big = MakeAsset<TowerMod>();
    const auto giant = MakeAsset<TowerMod>();
    big->modType = LocationsBig;
    giant->modType = LocationsGiant;
    giant->modScoreValue = 4;
    giant->incompatibleMods = {big};
    bool redraw = false;
    big->ChangeStateTemp(true, redraw);

    // The price is 100, so with 99 giant stays off and big stays on. With 100 giant turns on, big
    // is pushed out, and redraw reports that another modifier changed.
    for (const int gems : {99, 100}) {
        FileBasedPrefs::SetInt("gems", gems);
        giant->Buy();
        giant->ChangeStateTemp(true, redraw);
        EXPECT_EQ(giant->isActive(true), gems == 100);
        EXPECT_EQ(big->isActive(true), gems != 100);
        EXPECT_EQ(redraw, gems == 100);
    }

    FileBasedPrefs::SetInt("towerMods_LocationsBig", 3);
    EXPECT_FALSE(TowerMod::isActive(LocationsBig));
    FileBasedPrefs::SetInt("ObsidianTowerMode", 1);
    EXPECT_TRUE(TowerMod::isActive(LocationsBig));
    EXPECT_FALSE(TowerMod::isActive(LocationsGiant)) << "the edit copy does not count";
}

}  // namespace
}  // namespace gloam
