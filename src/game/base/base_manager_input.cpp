/*
 * Turns gamepad input into actions on the base screen. OnFrame first drops frames in which another
 * screen covers the base or the scene is being left, then passes the input to one handler chosen
 * by the current screen state. The handlers read button presses and call the same methods that
 * other files of the base define for buying, collecting, quests and saving. warningDelay carries
 * over from one frame to the next, so a press that closes a window is not read again by what lies
 * beneath.
 */
#include "game/base/base_manager.h"
#include "game/core/fading.h"
#include "game/economy/money_gems_panel.h"
#include "game/player/key_binding.h"
#include "game/ui/base_changelog.h"
#include "game/ui/help.h"
#include "game/ui/menu_tools.h"
#include "game/ui/records_screen.h"
#include "game/ui/settings_manager.h"
#include "game/world/bestiary_ui.h"
#include "platform/input/input.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

constexpr float kChangelogScrollSpeed = 0.45f;
constexpr float kLookScrollSpeed = 2;

void Scroll(Ref<Scrollbar> bar, float perSecond) {
    // Real time keeps the speed independent of the game's time scale, and a zero rate leaves the
    // bar untouched.
    if (bar && perSecond != 0) bar->SetValue(bar->Value() + perSecond * Time::RealDelta());
}

}  // namespace

void BaseManager::OnFrame() {
    // A screen that reads the pad itself may close before the next frame's turn comes to the base.
    const bool covered = BestiaryUI::IsOpen() || MoneyGemsPanel::isShowed() || records->IsOpen();
    // The exchange stores this frame's state and returns that of the frame before, so the first
    // frame after a cover closes is skipped too and steering resumes on the second.
    if (std::exchange(warningDelay, covered) || covered) return;
    // After a load or a reset the buildings on screen are no longer those of the store.
    if (!btn_next->interactable || exitStarted || Fading::Instance->IsLeaving()) return;

    const InputData& input = menu::Input();
    const bool accept = input.WasPressed.Btn_A.triggered;
    const bool cancel = input.WasPressed.Btn_B.triggered;
    switch (StateObjects.GetCurrentState()) {
        case ScreenStates::quests: return SteerQuests(input);
        case ScreenStates::changelog: return SteerChangelog(input);
        case ScreenStates::settings: return SteerSettings(input);
        case ScreenStates::backend:
        case ScreenStates::cloudWarning: return SteerSaveWarnings(input);
        case ScreenStates::invGP:
            // Cleared on each frame in this state, so that accept and cancel are handled here and
            // not by a focused button. Cancel wins if both come together.
            Selection::Clear();
            if (cancel) return InviteRateCancel();
            if (accept) SupportConfirm();
            return;
        case ScreenStates::comun:
            if (cancel) return ComunityClose();
            // While something is selected the press is left to it; the default link is only for a
            // lost selection.
            if (accept && menu::SelectionIsLost()) ComunityConfirm(kLinkOfLanguage);
            return;
        case ScreenStates::help:
            Selection::Clear();
            if (!accept && !cancel) return;
            Help::Instance->HelpClose();
            // The selection was cleared while help was open, so the gamepad needs a new starting
            // point.
            return UpdateDefGamepad();
        case ScreenStates::exit:
            Selection::Clear();
            if (cancel) return ExitCancel();
            if (accept) ExitButton();
            return;
        default: return SteerBase(input);
    }
}

// The checks are independent, so several buttons pressed in one frame are handled in the order
// written.
void BaseManager::SteerBase(const InputData& input) {
    const InputDataTriggers& pressed = input.WasPressed;
    // A click that has just taken the selection away is the mouse's to keep.
    if (KeyBinding::UsesGamepad() && !Input::WentDown(MouseButton::left) && menu::SelectionIsLost()) {
        // Focus goes back to the chosen building, or to def_building while none has been chosen.
        HasIndex(buildButtonsDB, selectedIndex) ? buildButtonsDB[selectedIndex]->Select()
                                                : Selection::Set(def_building);
    }
    if (pressed.Btn_Start.triggered) ButNext();
    if (pressed.Btn_X.triggered && menu::CanPress(BuyButton())) ButBuy();
    // DrawGoldButton enables the button only while curGold is above 0, so an empty collection
    // cannot restart the clock from here.
    if (pressed.Btn_Y.triggered && btnGold->interactable) GetCurGold();
    if (pressed.Btn_Select.triggered && BaseChangelog::Instance) BaseChangelog::Instance->ShowChangelog();
    if (pressed.Btn_B.triggered) ButtonShowExitWarning();
    // The triggers stand in for the arrows on screen, which UpdateUpgText hides at the first and
    // last row.
    if (pressed.Btn_L2.triggered && menu::CanPress(updBtn_prev)) UpgText_Change(false);
    if (pressed.Btn_R2.triggered && menu::CanPress(updBtn_next)) UpgText_Change(true);
    Scroll(BuildDescr, input.rotateDirection.y * kLookScrollSpeed);
}

void BaseManager::SteerQuests(const InputData& input) {
    Selection::Set(def_dailyQuestClose);
    if (input.WasPressed.Btn_B.triggered) return ShowDailyQuests(false);
    if (input.WasPressed.Btn_Y.triggered) ClaimReadyQuests();
}

void BaseManager::SteerChangelog(const InputData& input) {
    Selection::Clear();
    if (!input.WasPressed.Btn_A.triggered && !input.WasPressed.Btn_B.triggered) {
        // The sticks add up: one reading of 1 moves the bar by 0.45 a second, two by 0.9.
        return Scroll(Changelog, (input.movementDirection.y + input.rotateDirection.y) * kChangelogScrollSpeed);
    }
    menu::Close(StateObjects.go_ChangelogScreen);
    UpdateDefGamepad();
}

void BaseManager::SteerSettings(const InputData& input) {
    SettingsManager& settings = *SettingsManager::Instance;
    const InputDataTriggers& pressed = input.WasPressed;
    // The windows are tested from the topmost down and only one branch runs, so B closes a warning
    // without also closing the settings under it.
    if (Warning->ActiveSelf()) {
        if (pressed.Btn_B.triggered) return ButResetWarning(false);
        // The full reset is confirmed with X, while the warning in the next branch takes A.
        if (pressed.Btn_X.triggered) ButResetAll();
    } else if (menu::IsShown(settings.warningGo)) {
        if (pressed.Btn_A.triggered) return settings.WarningConfirm();
        if (pressed.Btn_B.triggered) settings.WarningClose();
    } else if (menu::IsShown(settings.inp_keyBindingScreen)) {
        if (pressed.Btn_B.triggered) return settings.Inp_CloseKeyBinding();
        if (pressed.Btn_Y.triggered) settings.Inp_ResetBindingButton();
    } else if (pressed.Btn_B.triggered) {
        ShowSettings(false);
    } else if (pressed.Btn_Y.triggered) {
        settings.ResetAllSettings();
    } else if (settings._tab == SettingsManager::tabs::destroyFilters) {
        Scroll(settings.destr_scroll, input.rotateDirection.y * kLookScrollSpeed);
    }
}

void BaseManager::SteerSaveWarnings(const InputData& input) {
    const bool asksToLoad = menu::IsShown(LoadGameWarning);
    // With none of the three windows open the selection is left alone.
    if (!asksToLoad && !menu::IsShown(LoadGameNotFoundWarning) && !menu::IsShown(SaveGameCompleteWarning)) return;
    // Current is empty from the second frame on, because it is cleared just below, so
    // prevSelected_ keeps what was focused before the window opened.
    if (Selection::Current()) prevSelected_ = Selection::Current();
    Selection::Clear();
    const bool accept = input.WasPressed.Btn_A.triggered;
    if (!accept && !input.WasPressed.Btn_B.triggered) return;
    Selection::Set(prevSelected_);
    // Makes OnFrame skip the next frame, so this press cannot act on the screen behind the window.
    warningDelay = true;
    // Only accepting the load question loads; any other answer, or any press in the other two
    // windows, just closes them.
    if (asksToLoad && accept) return LoadComplete();
    CloseLoadWarning();
}

}  // namespace gloam
