/*
 * Runs the screen state machine and the menus that drive it. ChangeState stores the new state,
 * then its Enter method sets the pace of time, shows and hides objects, places the selection and
 * tells the other peers what the player is doing. The pause and navigation methods turn button
 * presses into such changes, and share pauseMenuDelay so that one press is not taken twice.
 * Offline a screen stops the clock; online the world runs on, so delays and scrolling here are
 * measured in real time.
 */
#include "game/core/game_manager.h"

#include "game/actors/character.h"
#include "game/base/passive_skills_ui.h"
#include "game/coop/character_network_controller.h"
#include "game/coop/chat_system.h"
#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/economy/chest_container.h"
#include "game/economy/crafting_forge_ui.h"
#include "game/items/inventory_manager.h"
#include "game/items/inventory_tabs.h"
#include "game/player/camera_controller.h"
#include "game/player/key_binding.h"
#include "game/player/player_controller.h"
#include "game/player/player_input_manager.h"
#include "game/player/ui_right_top_bar.h"
#include "game/ui/death_screen_new.h"
#include "game/ui/dvui_controller.h"
#include "game/ui/interface_sound.h"
#include "game/ui/popup_events_manager.h"
#include "game/ui/settings_manager.h"
#include "game/ui/warning_consumable.h"
#include "game/ui/warning_popup.h"
#include "game/world/tower_mod.h"
#include "platform/render/screen.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using Activity = CharacterNetworkController::Activity;

constexpr float kPauseDebounceSeconds = 0.3f;
constexpr float kGreetingTimeScale = 0.025f;
constexpr float kFilterScrollSpeed = 2;

bool InventoryLetsTimeRun() {
    // Online one player's inventory must not stop the shared world; offline a tower mod can take
    // the pause away too.
    return GameManager::isConnected() || TowerMod::isActive(TowerMod::ModTypes::DisableInvPause);
}

void StopTimeOffline() {
    if (!GameManager::isConnected()) Time::SetScale(0);
}

// The greeting and the event popup lie outside the state machine, and outlast a screen that was opened over them.
float PaceOfPlay(const GameManager& game) {
    // The greeting wins over an open event popup. At 0.025, forty real seconds make one second of
    // game time.
    if (game.HelloWorldGo && game.HelloWorldGo->ActiveSelf()) return kGreetingTimeScale;
    const Ref<PopupEventsManager> events = PopupEventsManager::Instance();
    return events && events->IsOpen() ? 0 : 1;
}

// A question must not outlive the screen that asked it: its answer would act on a screen that is gone.
void DismissQuestions(const GameManager& game) {
    if (game.WarningPopup->Owner()->ActiveSelf()) game.WarningPopup->Hide();
    game.WarningConsumable->BtnClose();
}

void GiveInputToAll() {
    if (KeyBinding::Instance) KeyBinding::Instance->ActivatePlayersAll(true);
}

const InputDataTriggers& Pressed() {
    return KeyBinding::Instance->InputData().WasPressed;
}

// The map object being active is not enough: the panel's own show flag decides, so a map with that
// flag off counts as closed.
bool IsMapOpen(Ref<UI_RightTopBar> bar) {
    if (!bar || !bar->MapFullscreen || !bar->MapFullscreen->ActiveSelf()) return false;
    return bar->MapFullscreen->GetComponent<DVUI_Controller>()->show;
}

}  // namespace

void GameManager::ChangeState(ScreenStates state) {
    if (runEnded_ && screenState == ScreenStates::DEATHSCREEN) return;  // Only leaving ends the result screen.
    // The inventory and OTHER are left out because the forge works together with them: an item is
    // picked in the inventory and CloseInventory then sets OTHER.
    if (state != ScreenStates::OTHER && state != ScreenStates::INVENTORY) CraftingForgeUI::Interrupt();
    // Entering the same state again keeps an open question, and so does leaving GAME, since no
    // screen that could have asked it goes away.
    if (state != screenState && screenState != ScreenStates::GAME) DismissQuestions(*this);
    // Must be stored before the Enter methods run. EnterGame calls HelpClose and ShowHiringScreen,
    // which call ChangeState(GAME) themselves as long as the state is anything else.
    screenState = state;
    switch (state) {
        case ScreenStates::GAME: EnterGame(); break;
        case ScreenStates::PAUSE: EnterPause(); break;
        case ScreenStates::INVENTORY: EnterInventory(); break;
        case ScreenStates::DEATHSCREEN:
            StopTimeOffline();
            // Where the world runs on behind them, a run can end while these are open.
            for (const auto& screen : {InventoryGO, ChestScreen, HiringScreen}) screen->SetActive(false);
            PublishGameState(Activity::kPlaying);
            break;
        case ScreenStates::INPUT_SETTINGS:
        case ScreenStates::OTHER:
            StopTimeOffline();
            PublishGameState(Activity::kPause);
            break;
    }
    // Tested after the switch, when the new pace is known. It also covers a return to play under
    // an open event popup, where the scale is 0.
    if (Time::Scale() == 0 && !KeyBinding::UsesGamepad()) Screen::SetCursor(Screen::CursorMode::visible);
}

void GameManager::EnterGame() {
    Time::SetScale(PaceOfPlay(*this));
    PauseGO->SetActive(false);
    InventoryGO->SetActive(false);
    HelpClose();
    if (IsMapOpen(rightBar)) rightBar->ShowMapScreen(false);
    // Both tests are needed: the chest mode alone may be left from an earlier chest, and the chest
    // may be open without the inventory having been opened from it.
    const bool backAtChest =
        Inventory->CurrentState == InventoryManager::InventoryStates::chest && ChestScreen->ActiveSelf();
    // Passing null clears the selection, so code that wants a button selected during play must
    // select it after ChangeState, as GreetOrPlay does.
    Selection::Set(backAtChest ? ChestScreen->GetComponent<ChestContainer>()->defaultSelected : nullptr);
    ShowHiringScreen(false);
    if (showGems && !backAtChest) ShowGoldAndGems(false);
    if (CameraController::Instance) CameraController::Instance->inventoryOffset = false;
    GiveInputToAll();
    ShowLiveHud(true, false);
    PublishGameState(ChatSystem::IsFocused() ? Activity::kChat : Activity::kPlaying);
}

void GameManager::EnterPause() {
    StopTimeOffline();
    PauseGO->SetActive(true);
    // The pause opens on its main page even if the settings were showing when it was last left.
    PauseMenuContainer->SetActive(true);
    SettingsGO->SetActive(false);
    InventoryGO->SetActive(false);
    ChestScreen->SetActive(false);
    // The state is already PAUSE here, so this call fills in the location title and the results as
    // well as the button's caption.
    UpdateTranslation();
    if (KeyBinding::UsesGamepad()) Selection::Set(DefPause);
    ShowLiveHud(true, true);
    PublishGameState(Activity::kPause);
}

void GameManager::EnterInventory() {
    if (!InventoryLetsTimeRun()) Time::SetScale(0);
    if (!Inventory->HasCharacter()) {
        // Reached when the inventory was entered without a hero being set; the player who acted
        // last is taken, or the first without a KeyBinding.
        const Ref<Character> hero = Player_Mine(KeyBinding::Instance ? KeyBinding::Instance->lastActivePlayer : 0);
        if (hero) Inventory->SetCharacter(hero);
    }
    InventoryGO->SetActive(true);
    PauseGO->SetActive(false);
    InvTabs->ChangeTab(0);
    Selection::Set(DefInventory);
    ShowLiveHud(false, false);
    PublishGameState(Activity::kInventory);
}

// Where the world runs on behind the inventory, the controls that it would cover make way for it.
void GameManager::ShowLiveHud(bool show, bool despiteForge) {
    // When the inventory stops time, the controls are neither hidden nor brought back here.
    if (!InventoryLetsTimeRun()) return;
    if (IsTouch(inputType())) skillsButtons.at(0)->Owner()->Parent()->SetActive(show);
    const Ref<CraftingForgeUI> forge = CraftingForgeUI::Instance;
    if (rightBar && (despiteForge || (forge && !forge->IsShowing()))) rightBar->Owner()->SetActive(show);
}

void GameManager::PublishGameState(int code) {
    const Ref<Character> hero = Player_Mine();
    // Offline there is nobody to tell, and the replica is not touched.
    if (hero && isConnected()) hero->NetEntityCharacter()->ChangeGameState(code);
}

std::string GameManager::ResultLines() {
    const Ref<Character> hero = Player_Mine();
    if (!hero) return {};

    std::string lines;
    // The score line belongs to endless runs. The floors line brings its own line break, so
    // without a score the text starts with an empty line.
    if (FileBasedPrefs::GetInt("Endless") != 0) {
        lines = Localize("UI/Words/Score") + ": " + AmountText(hero->Player()->GetScore());
        const int earlierScore = FileBasedPrefs::GetInt("towerScoreOnStart");
        if (earlierScore > 0) lines += Format(" (+{0})", AmountText(earlierScore));
    }
    lines += Format("\n{0}: {1}", Localize("UI/ResultLines/FloorCleared"), hero->Player()->clearedFloors);
    // Floors from before are set apart: 4 cleared now and 2 earlier read as "4 (+2)", with the
    // addition in smaller type. Zero is left out.
    if (const int earlier = ExtraClearedFloors(); earlier > 0) lines += Format(" <size=28>(+{0})</size>", earlier);
    return lines;
}

// The settings open inside the pause menu, so its title and results follow a change of language too.
void GameManager::UpdateTranslation() {
    std::string caption = LocalizeUpper("UI/Warning/ExitSave");
    if (!CanBeSaved()) {
        const std::string hint = text::ToLower(Localize("UI/Warning/ExitSaveBossArena"));
        caption += Format("\n<size=18><color=GREY>{0}</color></size>", hint);
        ButtonExitAndSave->interactable = false;
    }
    ButtonExitAndSave->GetComponentInChildren<Label>(Inactive::Include)->SetText(caption);
    if (screenState != ScreenStates::PAUSE) return;
    locationName->SetText(LocationTitle() + FloorSuffix());
    locationCleared->SetText(ResultLines());
}

void GameManager::ChangeLang(int /*language*/) {
    // The number is ignored: the texts are looked up anew, so the new language must already be in
    // force when this is called.
    UpdateTranslation();
}

void GameManager::ShowPauseMenu(bool show) {
    if (DeathScreenNew::Instance->IsShowed() || passiveSkillsUI->IsActive()) return;
    if (Time::RealNow() < pauseMenuDelay) return;
    // The delay starts anew on each accepted call, to open or to close, so a press seen by two
    // handlers within 0.3 seconds counts once.
    pauseMenuDelay = Time::RealNow() + kPauseDebounceSeconds;
    if (screenState == ScreenStates::DEATHSCREEN) return;
    PlaySelectSound();

    // Neither a question nor the layout mode may stay behind over a game that runs again.
    DismissQuestions(*this);
    // The layout mode is left first, whichever way the toggle points; a further press is needed to
    // reach the pause or the game.
    if (screenState == ScreenStates::INPUT_SETTINGS) return StickSettings(false);

    if (show) {
        const Ref<Character> hero = Player_Mine(0);
        // A block held when the pause opens is let go, or the hero would still be blocking if the
        // button came up behind the menu.
        if (hero && hero->Player()->blockWasPressed) PIM->Block(hero, false);
        ChangeState(ScreenStates::PAUSE);
    } else if (ChestScreen->ActiveSelf()) {
        // Closing a chest bypasses ChangeState and with it EnterGame, so the input is handed back
        // to all players by hand.
        screenState = ScreenStates::GAME;
        ChestScreen->GetComponent<DVUI_Controller>()->Hide();
        GiveInputToAll();
    } else {
        ChangeState(ScreenStates::GAME);
    }
}

void GameManager::ShowPauseMenu(int playerID) {
    // Checked here as well as in the overload below, because a press that comes too soon must not
    // take the input away from the other player.
    if (Time::RealNow() < pauseMenuDelay) return;
    // Escape is also the back button, which leaves the settings one window at a time.
    if (SettingsGO->ActiveInHierarchy() && KeyBinding::GetPlayer(playerID).WentDown("Cancel")) return;
    if (KeyBinding::Instance) KeyBinding::Instance->ActivatePlayerOnly(playerID);
    // From play or the inventory this opens the pause. With the settings open it passes true
    // again, and EnterPause swaps them for the main page. From any other state it closes.
    ShowPauseMenu(screenState == ScreenStates::GAME || screenState == ScreenStates::INVENTORY ||
                  SettingsGO->ActiveInHierarchy());
}

void GameManager::ShowSettings(bool show) {
    PlaySelectSound();
    SettingsGO->SetActive(show);
    // The settings and the main page take turns; exactly one of them is active after this.
    PauseMenuContainer->SetActive(!show);
    if (show) {
        settings->OnEnableMethod();
    } else {
        Selection::Set(DefPause);
    }
}

void GameManager::Continue() {
    PlaySelectSound();
    ChangeState(ScreenStates::GAME);
}

void GameManager::GreetOrPlay() {
    const bool isNewPlayer = FileBasedPrefs::GetInt("helloWorld") == 0 && FileBasedPrefs::GetInt("maxRaids") == 0;
    const bool greet = HelloWorldGo && isNewPlayer && location == Locations::catacombs;
    // Set before ChangeState, because EnterGame reads whether the greeting is active and then
    // slows time to 0.025 instead of 1.
    if (HelloWorldGo) HelloWorldGo->SetActive(greet);
    ChangeState(ScreenStates::GAME);
    if (!greet) return;

    // Has to follow ChangeState, which clears the selection on entering the game.
    HelloWorldGo->GetComponentInChildren<Button>()->Select();
    // Stored as soon as the greeting is shown, not when it is closed, so leaving in the middle
    // does not bring it back.
    FileBasedPrefs::SetInt("helloWorld", 1);
    FileBasedPrefs::SetInt("tutorialCheck", 1);
}

void GameManager::HelloWorldClose() {
    // Hidden first, or PaceOfPlay would still find the greeting and keep the slow pace.
    HelloWorldGo->SetActive(false);
    ChangeState(ScreenStates::GAME);
}

void GameManager::NavigatePauseMenu() {
    // An open question takes the input for itself; otherwise one press would answer it and also
    // close the menu behind it.
    if (WarningPopup->Owner()->ActiveSelf()) return;
    if (SettingsGO->ActiveSelf()) return NavigateSettings();
    if (!Pressed().Btn_B.triggered) return;
    if (HiringScreen->ActiveSelf()) {
        ShowHiringScreen(false);
    } else {
        ShowPauseMenu(false);
    }
}

void GameManager::NavigateSettings() {
    // While a new binding is being captured, the pressed button is the answer and must not act as
    // a command.
    if (Selection::IsCapturing()) return;
    const bool accept = Pressed().Btn_A.triggered;
    const bool back = Pressed().Btn_B.triggered;
    const bool reset = Pressed().Btn_Y.triggered;
    if (settings->warningGo->ActiveSelf()) {
        // The innermost window gets the press, so one press closes one layer. If both buttons come
        // in the same frame, accept wins here, and back wins over reset below.
        if (accept || back) accept ? settings->WarningConfirm() : settings->WarningClose();
    } else if (settings->inp_keyBindingScreen->ActiveSelf()) {
        if (back || reset) back ? settings->Inp_CloseKeyBinding() : settings->Inp_ResetBindingButton();
    } else if (back) {
        ShowSettings(false);
        pauseMenuDelay = Time::RealNow() + kPauseDebounceSeconds;  // The same key may be the pause toggle.
    } else if (reset) {
        settings->ResetAllSettings();
    } else if (settings->_tab == SettingsManager::tabs::destroyFilters) {
        const float look = KeyBinding::Instance->InputData().rotateDirection.y;
        // Real time keeps the scrolling alive while the clock is stopped. The stick held at 1 for
        // half a second moves the value by 2 * 0.5 = 1.
        settings->destr_scroll->SetValue(settings->destr_scroll->value + look * kFilterScrollSpeed * Time::RealDelta());
    }
}

void GameManager::NavigateOtherScreens() {
    if (!Pressed().Btn_B.triggered) return;
    // One press closes one thing, in this order. The chest is not among them.
    if (HiringScreen->ActiveSelf()) {
        ShowHiringScreen(false);
    } else if (TextBox->ActiveSelf()) {
        HelpClose();
    } else if (IsMapOpen(rightBar)) {
        rightBar->ShowMapScreen(false);
    }
    // Closing may have brought the game back at once. The delay keeps the same press from opening
    // the pause menu on top.
    if (screenState == ScreenStates::GAME) pauseMenuDelay = Time::RealNow() + kPauseDebounceSeconds;
}

void GameManager::PlaySelectSound() const {
    PlayInterfaceSound(Inventory->SelectItemSound);
}

void GameManager::AskToConfirm(std::string_view term, std::function<void()> onConfirm, bool hideOnConfirm,
                               bool reverseColors) {
    // The term is a localization key, not finished text. With hideOnConfirm false the popup is
    // left up for a confirm action that asks a second question in it, as ButtonLeaveWarning does.
    WarningPopup->ShowWarning(Localize(term), LocalizeUpper("UI/Warning/Cancel"), LocalizeUpper("UI/Warning/Confirm"),
                              nullptr, std::move(onConfirm), hideOnConfirm, reverseColors);
}

}  // namespace gloam
