/*
 * Runs the tower's main screen: fills its controls from the stored preferences, writes changes
 * back and sends pad input to the screen that is open on top. But_Show is both the way in and the
 * way back from a list, so each return reads the preferences again. It sets alivedCharacter before
 * the drop-downs are built, and their handler depends on that to tell whether a kept floor heads
 * the list.
 */
#include "game/world/tower_map_manager_ui.h"

#include "game/core/fading.h"
#include "game/core/texts.h"
#include "game/player/key_binding.h"
#include "game/ui/menu_tools.h"
#include "game/world/bestiary_details_manager.h"
#include "game/world/card_progress.h"
#include "game/world/location_preview.h"
#include "game/world/tower_map_location_item.h"
#include "game/world/tower_map_mod_item.h"
#include "game/world/tower_mod.h"
#include "game/world/world_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(TowerMapManagerUI, Component) {
    FIELDS(panel, text_title, btn_close, defaultSelection, toggle_bosses, dd_locationSize, dd_locationStartFloor,
           btn_startGame, locationsPreviewRoot, locationsPreviewRandomQueueIcon, locationPreviewWarningText,
           locationsPreviewPrefab, Bestiary, notUseInputIfActive, selectableObjects, selectableObjectsTitles);
    FIELDS(but_locList, locationsListScreen, locScreenItemRoot, locScreenItemPrefab, toggle_randomQueue);
    FIELDS(AllModifiersList, but_modsList, modifiersListScreen, modScreenItemRoot, modScreenPreviewMain,
           modScreenPreviewAlt, modScreenItemPrefab, modScreenPreviewPrefab, modScreenProgress1, modScreenProgress2,
           modScreenProgressResult1, modScreenProgressResult2, text_modsCount, modBuyText, gemsText, modBuyWarning,
           _debugLoadAllMods);
    FIELDS(sfx_onClick, sfx_onShowMenu, sfx_onHideMenu, sfx_onEnableItem, sfx_onDisableItem, sfx_onWarningShow,
           sfx_onWarningCancel, sfx_onWarningBuyItem);
    METHODS(But_Show, But_StartGame, Toggle_Bosses, Dropdown_SelectLocationSize, Dropdown_SelectLocationStartFloor);
    METHODS(But_LocScreenShow, Toggle_RandomQueue, But_LocScreenAccept, But_LocScreenCancel);
    METHODS(But_ModScreenShow, ModWarning_Accept, ModWarning_Cancel, But_ModScreenAccept, But_ModScreenCancel);
}

namespace {

using Prefs = FileBasedPrefs;

constexpr Color kFocusedBackground{0.35f, 0.6f, 0.7f, 0.3f};
constexpr Color kIdleBackground{0, 0, 0, 0.3f};
constexpr Color kIdleTitle = menu::Grey(0.7f);
constexpr float kSelectSeconds = 0.1f;

// {1, 1} and {3, 3} give a plain count with the singular or plural word, while {1, 5} gives the
// word for random followed by the range 1-5.
std::string SizeOption(TowerMapManagerUI::FloorRange size) {
    const std::string floors = Localize(size.most == 1 ? "UI/Words/floor" : "UI/Words/floorsss");
    if (size.least == size.most) return Format("{0} {1}", size.most, floors);
    return Format("{0} ({1}-{2} {3})", Localize("UI/Words/random"), size.least, size.most, floors);
}

// Floor 1 is open to everyone; the others need a stored value at least as high. A stored 12 opens
// 1, 5 and 10 but not 25.
bool MayStartOn(int floor) {
    return floor == 1 || floor <= Prefs::GetInt("obsidianTowerEndless");
}

}  // namespace

void TowerMapManagerUI::OnCreate() {
    for (const Ref<SceneObject>& screen : {locationsListScreen, modifiersListScreen, modBuyWarning, panel}) {
        screen->SetActive(false);
    }
}

void TowerMapManagerUI::Play(const Shared<AudioClip>& clip) const {
    // Silent until the first Initialize has finished, so handlers set off while the controls are
    // being filled make no sound.
    if (inited) menu::Play(clip);
}

void TowerMapManagerUI::But_Show() {
    // CloseList also calls this with the panel still open, hence the test.
    if (!menu::IsOpen(panel)) menu::Open(panel);
    ShowHeader(true);
    const CardProgress progress = CardProgress::OfFirstHero(WorldManager::kTowerCard);
    alivedCharacter = progress.CanContinue();
    // Zero stands for no kept run, and InitializeDropdowns then leaves out the extra first entry.
    Initialize(alivedCharacter ? progress.KeptFloor() : 0);
    btn_startGame->GetComponentInChildren<Label>()->SetText(
        alivedCharacter ? Format("<size=34>{0}</size>", LocalizeUpper("UI/Warning/Continue"))
                        : LocalizeUpper("UI/Words/Start"));
    After(kSelectSeconds, [this] { SelectDefault(); });
}

void TowerMapManagerUI::ShowHeader(bool shown) const {
    text_title->SetActive(shown);
    btn_close->SetActive(shown);
}

void TowerMapManagerUI::Initialize(int customStartFloor) {
    InitializeDropdowns(customStartFloor);
    toggle_bosses->isOn = Prefs::GetInt("ObisidianTower_BossMod") == 1;
    toggle_randomQueue->isOn = Prefs::GetInt("tower_randomQueue") == 1;
    locationsPreviewRandomQueueIcon->SetActive(toggle_randomQueue->isOn);
    UpdateLocationsPreviews();
    ModScreen_UpdateModifiersList();
    inited = true;
}

void TowerMapManagerUI::InitializeDropdowns(int customStartFloor) {
    dd_locationSize->options.clear();
    for (const FloorRange size : kLocationSizes) dd_locationSize->options.push_back(SizeOption(size));
    // The stored number is an index into kLocationSizes and is clamped to it: with 13 sizes, a
    // stored 20 selects index 12, the ten floors.
    dd_locationSize->value = Clamp(Prefs::GetInt("tower_locationSize"), 0, Count(kLocationSizes) - 1);

    // A reference to the drop-down's own options, emptied here, so the additions below go straight
    // into it.
    std::vector<std::string>& floors = dd_locationStartFloor->options = {};
    if (customStartFloor != 0)
        floors.push_back(Format("{0} ({1})", FloorText(customStartFloor), Localize("UI/Words/Current")));
    for (const int floor : kStartFloors) {
        // kStartFloors rises, so the open floors are always its first ones and an option's place
        // equals its index in kStartFloors, apart from the shift by a kept floor. Reordering the
        // array would break that match.
        if (MayStartOn(floor)) floors.push_back(FloorText(floor));
    }
    dd_locationStartFloor->value = 0;
    // A kept run selects its own floor and leaves the stored choice alone for the next new run.
    if (customStartFloor != 0) return;
    // Floor 1 is always listed, so the upper bound is never below 0. A stored 4 with three open
    // floors becomes 2, and the lowered choice is stored back.
    dd_locationStartFloor->value = Clamp(Prefs::GetInt("tower_locationStartFloor"), 0, Count(floors) - 1);
    Prefs::SetInt("tower_locationStartFloor", dd_locationStartFloor->value);
}

void TowerMapManagerUI::UpdateLocationsPreviews() {
    // Reads the stored queue, not the edit copy, so the preview shows only accepted changes.
    std::vector<QueueEntry> queue = GetSortedLocations(false);
    std::erase_if(queue, [](const QueueEntry& entry) { return entry.position < 0; });
    const auto tiles = menu::FitRows(locationsPreviewRoot, locationsPreviewPrefab, Count(queue));
    for (int i = 0; i < Count(queue); ++i) {
        tiles[i]->Initialize(LocationPreview::kNoFloor, LocationPreview::kNoFloor, Bestiary->IconOf(queue[i].location));
    }
    locationPreviewWarningText->SetActive(queue.empty());
    // A run can't be started with every location skipped.
    btn_startGame->interactable = !queue.empty();
}

void TowerMapManagerUI::SelectDefault() {
    // Leaves a valid selection inside the panel alone. Otherwise focus goes to the button of the
    // list last closed, or to the default before any list was closed.
    if (!menu::SelectionIsLost() && Selection::Current()->IsInside(panel)) return;
    Selection::Set(lastSelectedObj ? lastSelectedObj : defaultSelection);
}

void TowerMapManagerUI::Toggle_Bosses() {
    Prefs::SetInt("ObisidianTower_BossMod", toggle_bosses->isOn);
    Play(sfx_onClick);
}

void TowerMapManagerUI::Dropdown_SelectLocationSize() {
    Prefs::SetInt("tower_locationSize", dd_locationSize->Value());
    Play(sfx_onClick);
}

// What is stored is always a LocationStartFloor, whether or not the list begins with a kept floor.
void TowerMapManagerUI::Dropdown_SelectLocationStartFloor() {
    // A kept floor takes the first row and moves the rest down by one: row 3 gives choice 2, floor
    // 10. The kept floor itself gives -1, which fails HasIndex, so nothing is stored.
    const int shift = alivedCharacter ? 1 : 0;
    const int choice = dd_locationStartFloor->Value() - shift;
    if (HasIndex(kStartFloors, choice)) {
        if (!MayStartOn(kStartFloors[choice])) {
            // Puts the drop-down back on the stored choice, shifted to its row, and returns
            // without the click sound.
            dd_locationStartFloor->value = Prefs::GetInt("tower_locationStartFloor") + shift;
            return;
        }
        Prefs::SetInt("tower_locationStartFloor", choice);
    }
    Play(sfx_onClick);
}

void TowerMapManagerUI::OpenList(Ref<SceneObject> screen) {
    ShowHeader(false);
    menu::Open(screen);
    Play(sfx_onShowMenu);
}

void TowerMapManagerUI::CloseList(Ref<SceneObject> screen, Ref<SceneObject> opener) {
    menu::Close(screen);
    // Must be set before the delayed SelectDefault that But_Show schedules, which uses it to
    // return focus to the button that opened the list.
    lastSelectedObj = opener;
    But_Show();
    Play(sfx_onHideMenu);
}

// Steps and the accept button reach the rows through the selection; an open drop-down keeps the pad to itself.
void TowerMapManagerUI::OnFrame() {
    if (!menu::IsOpen(panel) || Fading::Instance->IsLeaving() ||
        std::ranges::any_of(notUseInputIfActive, menu::IsShown))
        return;
    const InputDataTriggers& pressed = menu::Pressed();
    // Tested ahead of the gamepad check, so going back isn't limited to the pad.
    if (pressed.Btn_B.triggered) return GoBack();
    if (!KeyBinding::UsesGamepad()) return;
    // The innermost screen is tested first: if the warning and the list of modifiers are both
    // open, the warning takes the press. GoBack keeps the same order.
    if (menu::IsOpen(modBuyWarning)) {
        if (pressed.Btn_A.triggered) ModWarning_Accept();
    } else if (menu::IsOpen(modifiersListScreen)) {
        if (pressed.Btn_X.triggered) But_ModScreenAccept();
    } else if (menu::IsOpen(locationsListScreen)) {
        SteerQueue(pressed);
    } else {
        SteerMainScreen(pressed);
    }
}

// Closes one layer per press and leaves the tower only when neither the warning nor a list is
// open.
void TowerMapManagerUI::GoBack() {
    if (menu::IsOpen(modBuyWarning)) return ModWarning_Cancel();
    if (menu::IsOpen(modifiersListScreen)) return But_ModScreenCancel();
    if (menu::IsOpen(locationsListScreen)) return But_LocScreenCancel();
    WorldManager::Instance->HideObsidianTower();
    WorldManager::Instance->UpdateGamepadSettings();
}

void TowerMapManagerUI::SteerMainScreen(const InputDataTriggers& pressed) {
    for (int i = 0; i < Count(selectableObjects); ++i) {
        // With nothing selected every control is drawn idle. Focus on a nested child counts for
        // its whole control.
        const bool focused = Selection::Current() && Selection::Current()->IsInside(selectableObjects[i]);
        // Titles are paired with controls by index, and at() throws if there are fewer titles.
        Label& title = *selectableObjectsTitles.at(i);
        title.color = focused ? colors::kWhite : kIdleTitle;
        title.Owner()->Parent()->Child(0)->GetComponent<Image>()->color =
            focused ? kFocusedBackground : kIdleBackground;
    }
    // Start calls the handler directly instead of going through the button, so whether the button
    // can be pressed has to be checked here.
    if (pressed.Btn_Start.triggered && menu::CanPress(btn_startGame)) But_StartGame();
}

}  // namespace gloam
