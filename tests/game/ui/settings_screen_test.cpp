/*
 * Opens the settings over a paused location and checks that the controls keep their values, reach
 * what they govern, and lock or free one another. The fixture opens the screen in its constructor,
 * and a test that restarts the game calls Open again. State takes a snapshot of the controls on
 * all tabs by their scene paths, which still match after the restart. Some changes raise a
 * question that is answered through WarningConfirm, by running out of time or by closing the
 * settings, and the tests cover how those questions get in each other's way.
 */
#include "game/player/camera_controller.h"
#include "game/ui/music_controller.h"
#include "game/ui/popup_text_manager.h"
#include "game/ui/settings_manager.h"
#include "platform/audio/audio_source.h"
#include "platform/render/screen.h"
#include "platform/widgets/widgets.h"
#include "support/location_test.h"

namespace gloam {
namespace {

class SettingsScreenTest : public LocationTest {
protected:
    SettingsScreenTest() { Open(); }

    void Open() {
        // The hero and the pause come before the settings, which here are opened from a paused
        // game.
        Enter();
        SpawnHero();
        Game().ChangeState(ScreenStates::PAUSE);
        Game().ShowSettings(true);
    }

    static SettingsManager& Settings() { return *SettingsManager::Instance; }
    template <class T>
    static std::vector<Ref<T>> All() {
        std::vector<Ref<T>> controls;
        for (const Ref<SceneObject>& page : Settings().tabs_objects) {
            // Inactive objects are included, because the tabs that are not open hold controls too.
            for (const Ref<T>& control : page->GetComponentsInChildren<T>(Inactive::Include)) {
                // Controls that are taken out of the navigation are left out of the list, and so
                // out of the snapshots.
                if (control->navigation != Control::Navigation::none) controls.push_back(control);
            }
        }
        return controls;
    }
    static std::map<std::string, float> State() {
        // Switches are stored as 0 or 1, beside slider values and list indices. Paths have to be
        // unique, or one control would overwrite another's entry.
        std::map<std::string, float> state;
        for (const Ref<Toggle>& toggle : All<Toggle>()) state[toggle->Owner()->Path()] = toggle->isOn;
        for (const Ref<Slider>& slider : All<Slider>()) state[slider->Owner()->Path()] = slider->value;
        for (const Ref<Dropdown>& list : All<Dropdown>()) state[list->Owner()->Path()] = list->value;
        return state;
    }
};

TEST_F(SettingsScreenTest, EveryControlSurvivesARestart) {
    const auto before = State();
    // Turns each switch to the opposite of the snapshot: a stored 0 gives true, a stored 1 gives
    // false.
    for (const Ref<Toggle>& toggle : All<Toggle>()) toggle->SetOn(before.at(toggle->Owner()->Path()) == 0);
    for (const Ref<Slider>& slider : All<Slider>()) slider->SetFraction(0.7f);
    for (const Ref<Dropdown>& list : All<Dropdown>()) list->SetValue(2);
    // Answers the question about the new resolution, which would otherwise be taken back.
    Settings().WarningConfirm();
    const auto changed = State();
    // Unless each value really moved, finding it again after the restart would prove nothing.
    for (const auto& [path, value] : before) EXPECT_NE(changed.at(path), value) << path;

    Restart();
    Open();
    for (const auto& [path, value] : State()) EXPECT_EQ(changed.at(path), value) << path;
}

TEST_F(SettingsScreenTest, ControlsReachWhatTheyGovern) {
    const CameraController& cameras = *CameraController::Instance;
    Settings().vid_brightness->SetValue(20);
    // The effect gets a fifth of the slider's value, 20 / 5 = 4; at 0 it is switched off
    // altogether.
    EXPECT_EQ(cameras.GetBrigtness(0)->intensity, 4);
    Settings().vid_brightness->SetValue(0);
    EXPECT_FALSE(cameras.GetBrigtness(0)->Enabled());
    Settings().vid_blur->SetOn(false);
    EXPECT_FALSE(cameras.GetBlur(0)->Enabled());
    EXPECT_TRUE(Game().BlackScreen->ActiveSelf());
    Settings().vid_light->SetOn(true);
    // The other lights depend on the main switch: turning that off both clears and locks this one.
    Settings().vid_otherLight->SetOn(true);
    EXPECT_TRUE(cameras.cam()->Effect<LightRenderer>());
    Settings().vid_light->SetOn(false);
    EXPECT_FALSE(Settings().vid_otherLight->isOn || Settings().vid_otherLight->interactable);
    Settings().cam_speed->SetValue(0.5f);
    Settings().cam_shake->SetOn(false);
    EXPECT_EQ(cameras.smooth, 0.5f);
    EXPECT_FALSE(cameras.shake);
    Settings().vid_popups->SetOn(false);
    EXPECT_FALSE(PopupTextManager::Instance->showPopup);
    Settings().sound_volMusic->SetValue(0.25f);
    EXPECT_EQ(MusicController::Instance->AS->volume, 0.25f);
}

TEST_F(SettingsScreenTest, TheFrameCapReturnsWhenSyncIsSwitchedOff) {
    Settings().vid_vsync->SetOn(true);
    EXPECT_FALSE(Settings().vid_fps->interactable);
    // The list is locked for the player, yet its value can still be set. The choice is kept and
    // takes effect when sync goes off, where entry 3 means 120 frames.
    Settings().vid_fps->SetValue(3);
    Settings().vid_vsync->SetOn(false);
    EXPECT_EQ(Screen::FrameCap(), 120);
}

TEST_F(SettingsScreenTest, CaptionsFollowTheLanguageAtOnce) {
    Settings().main_language->SetValue(1);
    EXPECT_EQ(Settings().destr_equipQuality->caption->text, "НЕОБЫЧНЫЙ");
    // The labels are looked up among inactive objects as well, so captions on pages that are not
    // open have to change too.
    EXPECT_EQ(Settings().login_buttonSignUp->GetComponentInChildren<Label>(Inactive::Include)->text, "ВОЙТИ");
    EXPECT_TRUE(Game().ButtonExitAndSave->GetComponentInChildren<Label>(Inactive::Include)->text.starts_with("СОХР"));
}

TEST_F(SettingsScreenTest, OnlyAChangeOfInputTypeMovesAutoTarget) {
    // Choosing type 0 turns auto target on. Choosing it again below is no change, so the player's
    // own switch stays off.
    Settings().Inp_SetInputType(0);
    EXPECT_TRUE(Settings().main_autoTarget->isOn);
    Settings().main_autoTarget->SetOn(false);
    Settings().Inp_SetInputType(0);
    EXPECT_FALSE(Settings().main_autoTarget->isOn);
    EXPECT_TRUE(Game().sensChangeTargetButton->ActiveInHierarchy());

    // Type 3 exchanges the touch controls for the keyboard group, which has a switch of its own to
    // hide it.
    Settings().Inp_SetInputType(3);
    EXPECT_FALSE(Game().inputGO[GameManager::kTouchGroup]->ActiveSelf());
    EXPECT_TRUE(Game().inputGO[GameManager::kKeyboardGroup]->ActiveSelf());
    Settings().inp_toggleMinUI[1]->SetOn(false);
    EXPECT_FALSE(Game().inputGO[GameManager::kKeyboardGroup]->ActiveSelf());
}

TEST_F(SettingsScreenTest, AnUnconfirmedResolutionIsTakenBack) {
    Settings().vid_fullscreen->SetOn(false);
    // The size of the window before the change, to which an unanswered question must return.
    const Vec2i before{1280, 800};
    Settings().vid_resolutions->SetValue(2);
    Settings().ResetAllSettings();  // One question at a time.
    // The question stands for 10 s. At 9.7 s the new size still holds and the caption counts its
    // last second; at 10.3 s the old size is back.
    RunFor(9.7f);
    EXPECT_EQ(Screen::Size(), (Vec2i{1280, 1024}));
    EXPECT_TRUE(Settings().warningGo->GetComponentInChildren<Label>()->text.ends_with("(0...)"));
    RunFor(0.6f);
    EXPECT_EQ(Screen::Size(), before);
    EXPECT_FALSE(Settings().warningGo->ActiveSelf());

    Settings().vid_resolutions->SetValue(2);
    // Closing the settings with the question open counts as a refusal, and the stored height must
    // go back as well.
    Game().ShowSettings(false);
    EXPECT_EQ(Screen::Size(), before);
    EXPECT_EQ(Prefs::GetInt("set_resY"), before.y);
}

// Before the question has come up, the drop-downs still take the pad's and the mouse's changes.
TEST_F(SettingsScreenTest, AResolutionPickedUnderTheResetQuestionDoesNotTurnItIntoAnother) {
    // The resolution that a reset goes back to.
    Prefs::SetInt("defRes_X", 1280);
    Prefs::SetInt("defRes_Y", 800);
    Settings().vid_fullscreen->SetOn(false);
    Settings().main_autoEquip->SetOn(true);
    Settings().ResetAllSettings();
    // Picked in the same frame as the reset was asked for. The confirmation below must still
    // answer the reset: auto equip goes off, the height becomes 800, not 1024, and no second
    // question is left.
    Settings().vid_resolutions->SetValue(2);
    RunFor(0.2f);
    Settings().WarningConfirm();
    EXPECT_FALSE(Settings().main_autoEquip->isOn);
    EXPECT_EQ(Prefs::GetInt("set_resY"), 800);
    EXPECT_FALSE(Settings().warningGo->ActiveSelf());
}

TEST_F(SettingsScreenTest, TheMasterSwitchLocksTheFiltersAndThePriceIsClamped) {
    // The filter's own switch does not free its price while the master switch is off.
    Settings().destr_filtEquip->SetOn(true);
    EXPECT_FALSE(Settings().destr_equipPrice->interactable);
    Settings().destr_enableFilters->SetOn(true);
    EXPECT_TRUE(Settings().destr_equipPrice->interactable);
    EXPECT_FALSE(Settings().destr_unusedGems->interactable);
    // The price is held between 50 and 1000: 20000 becomes 1000 and 3 becomes 50. The order
    // matters for "-", which is no number and brings back the 120 entered before it.
    for (const auto& [typed, price] : {std::pair{"20000", 1000}, {"120", 120}, {"-", 120}, {"3", 50}}) {
        Settings().destr_equipPriceValue->text = typed;
        Settings().Destr_InputEquipPrice();
        EXPECT_EQ(Settings().destr_equipPriceValue->text, ToText(price));
        EXPECT_EQ(Prefs::GetInt("set_destrFiltEquip_price"), price);
    }
}

TEST_F(SettingsScreenTest, ANameIsCheckedAsItIsTyped) {
    // Length is counted in characters, not bytes: the first name has two letters but four bytes in
    // UTF-8 and is too short, while three letters will do.
    for (const auto& [name, warning] : {std::pair<std::string, std::string>{"Ян", "Name is too short"},
                                        {"Яна", ""},
                                        {std::string(21, 'a'), "Name is too long"},
                                        {"admin", "Name has words that are not allowed"}}) {
        Settings().login_fieldNewNickname->SetText(name);
        EXPECT_EQ(Settings().login_onChangeNicknameWarning->text, warning);
        // The finish button is open exactly when there is no warning.
        EXPECT_EQ(Settings().login_buttonChangeNameFinish->GetComponent<Button>()->interactable, warning.empty());
    }
}

}  // namespace
}  // namespace gloam
