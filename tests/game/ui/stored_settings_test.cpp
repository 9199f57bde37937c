/*
 * Checks which settings a new player gets, what the reset writes over stored ones, and how old
 * keys are taken over on entering the screen. The tests write raw keys with Prefs and read many
 * results through the static SettingsManager calls, so they cover the link between key and
 * setting.
 */
#include "game/ui/settings_manager.h"
#include "support/location_test.h"

namespace gloam {
namespace {

using Settings = SettingsManager;
using StoredSettingsTest = LocationTest;

TEST_F(StoredSettingsTest, TheResetDiffersFromTheDefaultsAndSparesSomeKeys) {
    EXPECT_FALSE(Settings::IsOn(&Settings::vid_light));
    EXPECT_FALSE(Settings::AutoLockOn());
    EXPECT_EQ(Settings::ValueOf(&Settings::cam_speed), 0.2f);
    // With no touch screen to hold an on-screen stick, a new player starts on the keyboard and mouse.
    EXPECT_EQ(Settings::CurrentInputType(), InputTypes::PC);
    for (const char* key : {"lang", "set_shadows", "set_hdr", "set_vsync"}) Prefs::SetInt(key, 1);
    Prefs::SetInt("guildLvl", 11);

    Settings::StaticResetAllSettings();
    EXPECT_TRUE(Settings::IsOn(&Settings::vid_light));
    EXPECT_TRUE(Settings::IsOn(&Settings::login_autosaveLocal));
    EXPECT_TRUE(Settings::AutoLockOn());
    EXPECT_EQ(Settings::ValueOf(&Settings::sound_volMusic), 0.65f);
    for (const auto& [key, value] : {std::pair{"lang", 1},
                                     {"set_shadows", 1},
                                     {"set_hdr", 0},
                                     {"set_vsync", 0},
                                     {"set_fps", 1},
                                     {"set_resY", 800},
                                     {"input", static_cast<int>(InputTypes::PC)}}) {
        // The fallback of -1 tells a key that was reset to 0, such as set_hdr, from one that was
        // deleted.
        EXPECT_EQ(Prefs::GetInt(key, -1), value) << key;
    }
}

TEST_F(StoredSettingsTest, TheFirstScreenMigratesOldKeysOnce) {
    Prefs::SetInt("vibration", 0);
    Prefs::SetInt("defRes_X", 2400);
    Prefs::SetInt("defRes_Y", 1080);
    Enter();
    EXPECT_FALSE(Settings::NeedVibration(true));
    EXPECT_EQ(Prefs::GetInt("set_resX"), 1480);

    // The stored key alone has no effect until the screen is entered again; a second migration at
    // that point would put the old 0 back and fail the last check.
    Prefs::SetInt("gamepadVibrationUI", 1);
    EXPECT_FALSE(Settings::NeedVibration(true)) << "the live control decides";
    Enter();
    EXPECT_TRUE(Settings::NeedVibration(true));
}

}  // namespace
}  // namespace gloam
