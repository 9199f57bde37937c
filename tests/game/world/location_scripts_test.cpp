/*
 * Checks scripts of placed objects, and a stored variable, against the state they read: the
 * calendar, the saved settings and a saved value. The spawning tests put that state in place
 * first, then spawn the object and run frames before looking at it.
 */
#include "game/core/file_based_prefs.h"
#include "game/ui/settings_manager.h"
#include "game/world/seasons_object.h"
#include "game/world/serialized_variable.h"
#include "platform/common/calendar.h"
#include "platform/render/light.h"
#include "platform/widgets/widgets.h"
#include "support/location_test.h"

namespace gloam {
namespace {

using LocationScriptsTest = WorldTest;

TEST_F(LocationScriptsTest, ASeasonMaySpanNewYear) {
    AddContent("template winter: {SeasonsObject: {startMonth: 12, startDay: 20, endMonth: 1, endDay: 10}}");
    // Both ends belong to the season, so 20 December and 10 January stay while the days just
    // outside go. The start lies after the end within one year, so a plain test of start <= day <=
    // end would match no day.
    const std::tuple<int, int, bool> days[] = {
        {12, 19, false}, {12, 20, true}, {1, 10, true}, {1, 11, false}, {6, 1, false}};
    for (const auto& [month, day, stays] : days) {
        Calendar::Set({.year = 2030, .month = month, .day = day, .hour = 12});
        const Ref<SceneObject> decoration = Spawn("winter");
        RunFrames();
        EXPECT_EQ(static_cast<bool>(decoration), stays) << month << "/" << day;
    }
}

using LampsTest = LocationTest;

TEST_F(LampsTest, TheLampsOfANewFloorFollowTheSettingOfOtherLights) {
    Enter();
    for (const bool on : {false, true}) {
        // The saved value and the toggle are set alike, so the lamp meets the same answer in
        // either place.
        FileBasedPrefs::SetInt("set_otherLight", on);
        SettingsManager::Instance->vid_otherLight->isOn = on;
        for (const char* lamp : {"Brazier", "lair_eggs"}) {
            const Ref<Light> light = Spawn(lamp)->GetComponentInChildren<Light>(Inactive::Include);
            RunFrames();
            EXPECT_EQ(light->Enabled(), on) << lamp;
        }
    }
}

TEST_F(LocationScriptsTest, AVariableComparesByItsTypeAndActivatesToAFixedValue) {
    SerializedVariable variable;
    variable.variableID = "key";
    variable.valueINT = 2;
    variable.logicType = SerializedVariable::LogicalTypes::Greater;
    EXPECT_FALSE(variable.IsPerformed());
    variable.Activate();
    variable.Activate();
    // Activating stores the smallest whole number that passes Greater than 2, which is 3, and a
    // second call leaves it there.
    EXPECT_EQ(variable.GetValue(), "3");
    EXPECT_TRUE(variable.IsPerformed());

    variable.variableType = SerializedVariable::VariablesTypes::Float;
    variable.logicType = SerializedVariable::LogicalTypes::Equals;
    variable.valueFLOAT = 100;
    // Equality of floats has a tolerance: a difference of 0.00005 passes and one of 0.0002 does
    // not.
    for (const auto& [stored, equal] : {std::pair{100.00005f, true}, {100.0002f, false}}) {
        FileBasedPrefs::SetFloat("key", stored);
        EXPECT_EQ(variable.IsPerformed(), equal);
    }
}

}  // namespace
}  // namespace gloam
