/*
 * Runs the tabs in the corner, their minimap and the full-screen map. Availability changes go
 * through SetAvailable, which closes a tab that is being hidden. A player's choice goes from
 * ChangeTab through AvailableTabFrom to Choose, which stores it. Both paths lead to UpdateTabs,
 * which draws cur_state. A second stored flag remembers that the pets tab should reopen when pets
 * come back. OnCreate makes the minimap first, as the map methods rely on it.
 */
#include "game/player/ui_right_top_bar.h"

#include "game/actors/character.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/player/key_binding.h"
#include "game/player/player_controller.h"
#include "game/ui/dvui_controller.h"
#include "game/world/minimap_controller.h"
#include "game/world/minimap_fow_controller.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;
using States = UI_RightTopBar::States;

// Includes the disabled state. Buttons and bars are indexed by state, so both lists need an entry
// for each of the four; at() throws on a shorter list.
constexpr int kStateCount = 4;
constexpr int kArtifactMapLevel = 4;
constexpr int kRunsBeforeQuests = 5;
constexpr int kZoomStepsOfFullMap = 4;
constexpr float kResetDelay = 0.3f;
constexpr char kTabKey[] = "RTB_state";
constexpr char kPetsWereOpenKey[] = "OldPetsTab";

bool CarriesMapArtifact() {
    // One local hero with the artifact is enough for the whole screen.
    return std::ranges::any_of(GameManager::Instance->Player_Local(),
                               [](Ref<Character> hero) { return hero->art_Minimap; });
}

}  // namespace

REFLECT(UI_RightTopBar, Component) {
    FIELDS(MinimapPrefab, buttons, bars, MapFullscreen, gamepad_RTs, gamepad_RT_objects, resetOnHide, oldScale);
    METHODS(ChangeTab, ShowMapScreen, MinimapZoom);
}

void UI_RightTopBar::OnCreate() {
    minimap = Instantiate(MinimapPrefab);
    // Clamped so that the cast yields a declared state whatever was stored. It is read before the
    // availability calls below, so they can close a tab that is no longer offered.
    cur_state = static_cast<States>(Clamp(Prefs::GetInt(kTabKey), 0, kStateCount - 1));
    // Strictly more than 5, so the quests tab first appears at a stored count of 6.
    SetAvailable(States::quests, Prefs::GetInt("maxRaids") > kRunsBeforeQuests);
    UpdMinimapLvl();
    // Needs the level just set by UpdMinimapLvl. The fog goes when there is no map to show, or
    // when the artifact is carried and the map building exists; the artifact alone is not enough.
    if (canShowMapIndex == 0 || (CarriesMapArtifact() && Prefs::GetInt("bld_map") > 0)) ClearMapFog();
    UpdateRT(false);
}

void UI_RightTopBar::OnFirstFrame() {
    const auto leads = [](Ref<Character> hero) { return hero && hero->Player()->HasPets(); };
    // In a connected game the tab is offered without asking whether a player has pets.
    HasPets(GameManager::isConnected() || std::ranges::any_of(GameManager::Instance->playerList, leads));
    if (KeyBinding::IsSplitScreen()) MoveToLowerCorner();
}

void UI_RightTopBar::MoveToLowerCorner() {
    Widget& box = *Widget::Of(Owner());
    box.anchor = Anchor::bottom_right;
    box.offset = {};
}

bool UI_RightTopBar::IsAvailable(States tab) const {
    const Ref<Button> button = buttons.at(static_cast<int>(tab));
    // A state without a button counts as available.
    return !button || button->Owner()->ActiveSelf();
}

void UI_RightTopBar::SetAvailable(States tab, bool available) {
    buttons.at(static_cast<int>(tab))->Owner()->SetActive(available);
    // Closed without storing it, so the saved tab can open again at the next OnCreate if it is
    // available then.
    if (!available && cur_state == tab) cur_state = States::disabled;
    UpdateTabs();
}

void UI_RightTopBar::UpdMinimapLvl() {
    canShowMapIndex = CarriesMapArtifact() ? kArtifactMapLevel : Prefs::GetInt("bld_map");
    // Comes after the artifact check, so a boss arena takes the map away even from its bearer.
    if (GameManager::Instance->BossArena) canShowMapIndex = 0;
    SetAvailable(States::minimap, canShowMapIndex > 0);
}

void UI_RightTopBar::HasPets(bool has) {
    // Pets that return while no tab is open reopen their tab if the flag is 1. Otherwise their
    // arrival clears the flag, and losing them while their tab is open sets it to 1. Losing them
    // under another tab leaves it alone.
    const bool reopens = has && Prefs::GetInt(kPetsWereOpenKey) == 1 && cur_state == States::disabled;
    if (reopens) {
        cur_state = States::pets;
    } else if (has || cur_state == States::pets) {
        Prefs::SetInt(kPetsWereOpenKey, !has);
    }
    // Must come last: it may close the pets tab, and the test above needs to know whether that was
    // open.
    SetAvailable(States::pets, has);
}

void UI_RightTopBar::UpdateTabs() {
    for (int tab = 0; tab < kStateCount; ++tab) {
        const bool open = tab == static_cast<int>(cur_state);
        if (bars.at(tab)) bars[tab]->SetActive(open);
        const Ref<Button> button = buttons.at(tab);
        if (!button) continue;
        button->GetComponentInChildren<Image>(Inactive::Include)->color = open ? colors::kWhite : colors::kGrey;
        button->Owner()->Child(1)->SetActive(open && KeyBinding::UsesGamepad());
    }
    if (minimap) minimap->SetWatched(cur_state == States::minimap);
}

void UI_RightTopBar::UpdateRT(bool pressed) {
    const bool pad = KeyBinding::UsesGamepad();
    for (const Ref<SceneObject>& hint : gamepad_RTs) hint->SetActive(pad && !pressed);
    for (const Ref<SceneObject>& hint : gamepad_RT_objects) hint->SetActive(pad && pressed);
}

// Past the last tab comes the closed state; before the first, the search runs back from the last one.
void UI_RightTopBar::ChangeTab(int index) {
    if (index >= kStateCount) return Choose(States::disabled);
    if (index < 0) return Choose(AvailableTabFrom(kStateCount - 1, -1));
    Choose(AvailableTabFrom(index, 1));
}

// A step goes from the open tab; even a step back passes hidden tabs forwards, unless it falls before the first.
void UI_RightTopBar::StepTab(int step) {
    // From pets (3) a step of 1 gives 4, which closes the bar; from the closed state (0) a step of
    // -1 searches back from 3.
    ChangeTab(static_cast<int>(cur_state) + step);
}

States UI_RightTopBar::AvailableTabFrom(int index, int step) const {
    // Asking for the minimap without a map closes the open tab. From the closed state it opens
    // quests instead, or pets if quests are not available.
    if (index == static_cast<int>(States::minimap) && canShowMapIndex == 0) {
        if (cur_state != States::disabled) return States::disabled;
        return IsAvailable(States::quests) ? States::quests
               : IsAvailable(States::pets) ? States::pets
                                           : States::disabled;
    }
    for (; index >= 0 && index < kStateCount; index += step) {
        if (IsAvailable(static_cast<States>(index))) return static_cast<States>(index);
    }
    return States::disabled;
}

void UI_RightTopBar::Choose(States tab) {
    // In this state a choice is dropped whole: nothing is opened or stored.
    if (GameManager::Instance->screenState == ScreenStates::INPUT_SETTINGS) return;
    cur_state = tab == cur_state ? States::disabled : tab;
    Prefs::SetInt(kTabKey, static_cast<int>(cur_state));
    // A choice by hand outranks the remembered pets tab, which then no longer reopens by itself.
    Prefs::SetInt(kPetsWereOpenKey, 0);
    UpdateTabs();
    if (minimap->fullscreen) ShowMapScreen(false);
}

void UI_RightTopBar::ShowMapScreen(bool show) {
    // The exchange clears the flag, so one closing resets the zoom once. Opening the map never
    // reaches it, which leaves the flag set for the closing that follows.
    if (!show && std::exchange(resetOnHide, false)) Start(ResetMinimap());
    minimap->fullscreen = show;
    minimap->UpdateMapBorder(true);
    const Ref<DVUI_Controller> panel = MapFullscreen->GetComponent<DVUI_Controller>();
    if (show) {
        panel->Show();
    } else {
        panel->Hide();
        if (KeyBinding::Instance) KeyBinding::Instance->ActivatePlayersAll(true);
    }
    GameManager::Instance->ChangeState(show ? ScreenStates::OTHER : ScreenStates::GAME);
}

Routine UI_RightTopBar::ResetMinimap() {
    minimap->EnableFollow(false);
    co_await RealSeconds(kResetDelay);
    minimap->EnableFollow(true);
    // oldScale is read after the wait, so a value set meanwhile is the one used. Its fraction is
    // dropped: 10.7 becomes 10.
    minimap->SetFov(TruncateToInt(oldScale));
}

void UI_RightTopBar::ShowFullMap() {
    // These steps are not undone here. For the zoom to return on closing, resetOnHide and oldScale
    // must be set as well.
    for (int step = 0; step < kZoomStepsOfFullMap; ++step) minimap->ButtonZoomOut();
    ShowMapScreen(true);
}

void UI_RightTopBar::MinimapZoom(bool zoomIn) {
    if (zoomIn) {
        minimap->ButtonZoomIn();
    } else {
        minimap->ButtonZoomOut();
    }
}

void UI_RightTopBar::ClearMapFog() {
    if (MinimapFowController::Instance) MinimapFowController::Instance->ShowFow(false);
}

}  // namespace gloam
