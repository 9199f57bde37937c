/*
 * Prepares the world map on arrival and starts runs from it. OnCreate opens newly earned places,
 * clears the counters of the last run, and then restarts a run, goes straight into the first
 * place, or looks up the hero's kept run and builds the screen. The starting methods leave their
 * choices, such as the floor and the endless mode, in the stored preferences before the next scene
 * is loaded. Card and Progress both go by locationIndex, so it must be a valid index before either
 * is used.
 */
#include "game/world/world_manager.h"

#include "game/base/hero_progress.h"
#include "game/core/character_statistic_database.h"
#include "game/core/fading.h"
#include "game/core/game_manager.h"
#include "game/player/key_binding.h"
#include "game/saving/temp_saving_manager.h"
#include "game/ui/menu_tools.h"
#include "game/ui/records_screen.h"
#include "game/ui/settings_manager.h"
#include "game/world/card_progress.h"
#include "game/world/locations_class.h"
#include "game/world/tower_map_manager_ui.h"
#include "game/world/world_map_tabs.h"
#include "platform/audio/audio_clip.h"
#include "platform/common/text.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(WorldManager, Component) {
    type.Order(10);
    FIELDS(locationsList, worldButtons, worldBackground, worldMap_default, worldMap_withTower, locationsButtonsRoot,
           worldMap_scrollContent, selectionMark, VerticalMap, worldMap_towerOffset, skipIfCatacombsOnly);
    FIELDS(Icon, Icon2, locationsCounter, locationTitle, locationDesc, locationPrice, locationTitle2, maxCoins, maxGems,
           btn_Back, btn_Next, hideLocationsButton, CoopButton, but_rating, bestiaryButton1, bestiaryButton2, TutButton,
           TutorialWarning, tabs, tower, leadsGO);
    FIELDS(CameraPrefab, ClickSFX, sfx_selectLocation, sfx_nextCharacters, sfx_startGame, sfx_openTower,
           sfx_closeTower);
    METHODS(ButContinue, ButStartGame, ButtonStartDeep, StartLocation, ButBack, ButtonShowTutWarning,
            ButtonSkipTutorial, ButtonStartTutorial, StartObisidianTower, HideObsidianTower, ButtonLocation,
            ToggleHideLocations, ShowBestiary, ShowLobby, ShowLocationRating, HideLocationRation);
}

namespace {

using Prefs = FileBasedPrefs;

std::string SceneOf(Locations location) {
    return "floor_" + EnumName(location);
}

// Raises only a 0 to 1, so a place with further progress stored keeps it.
void Unlock(std::initializer_list<const char*> keys) {
    for (const char* key : keys) {
        if (Prefs::GetInt(key) == 0) Prefs::SetInt(key, 1);
    }
}

// Opens the places that were added after a player had already passed what opens them.
void MigrateUnlocks() {
    // This part runs on every arrival, while the one below runs once and is then marked as done,
    // whether or not it opened anything.
    const bool passedRuins = Prefs::GetInt("ruinsEndless") > 0;
    if (passedRuins) Unlock({"dirtDungEndless", "obsidianTowerEndless"});
    if (Prefs::GetInt("1.35checkTombAndGarden") != 0) return;
    if (passedRuins || Prefs::GetInt("GhostBoss") > 1 || Prefs::GetInt("waterDungEndless") > 0) {
        Unlock({"tombEndless", "waterDung"});
    }
    Prefs::SetInt("1.35checkTombAndGarden", 1);
}

void ForgetLastRun() {
    for (const char* key : {"counter_coins", "counter_gems", "counter_skillPoints", "towerScoreOnStart", "tragerAngry",
                            "lastShopFloor"}) {
        Prefs::SetInt(key, 0);
    }
    TempSavingManager::Forget();
}

}  // namespace

void WorldManager::OnCreate() {
    Instance = this;
    menu::EnsureCameraRig(CameraPrefab);
    // Must come before the tower check, since it may be what opens the tower.
    MigrateUnlocks();
    if (Prefs::GetInt("obsidianTowerEndless") > 0) MakeRoomForTower();
    const int slot = Prefs::GetInt("curChar");
    locationIndex = Prefs::GetInt(Format("CurLocation_{0}", slot));
    // The stored index may not fit the list, and Card would then fail.
    if (!HasIndex(locationsList, locationIndex)) locationIndex = 0;
    SettingsManager::UpdateCurrentLocalization();
    ForgetLastRun();
    Prefs::SetInt("maxLocationsInWM", Count(locationsList));
    // Restart reads "oldCurDeep", so it has to run before the loop below clears that key.
    if (Prefs::GetInt("reloadDung") == 1) return Restart();

    for (const char* key : {"ObsidianTowerMode", "oldCurDeep", "Endless"}) Prefs::SetInt(key, 0);
    // With neither of these passed there is nothing to choose from yet, so the map is skipped and
    // the first card starts at once.
    if (skipIfCatacombsOnly && Prefs::GetInt("catacombsBoss") == 0 && Prefs::GetInt("cryptEndless") == 0) {
        locationIndex = 0;
        return ButContinue();
    }
    LoadCharacters(slot);
    if (KeyBinding::IsSplitScreen()) LoadCharacters(Prefs::GetInt("curCharAlt"));
    BuildScreen();
    KeyBinding::Instance->ActivatePlayer(0, true);
}

// The picture and the buttons move by the same amount, which keeps the cards on their places, and
// the scrolled area grows to match. The changes add up, so this may run only once for each screen.
void WorldManager::MakeRoomForTower() {
    worldBackground->sprite = worldMap_withTower;
    worldBackground->Box()->offset.y -= worldMap_towerOffset;
    locationsButtonsRoot->offset.y -= worldMap_towerOffset;
    worldMap_scrollContent->height += worldMap_towerOffset;
}

void WorldManager::Restart() {
    // The floor for a plain restart. ButtonStartDeep writes its own over it.
    Prefs::SetInt("curDeep", 1);
    Prefs::SetInt("newDungeon", 0);
    if (Card().Endless) Prefs::SetInt("Endless", 1);
    if (Card().IsTower()) return tower->But_StartGame();
    // ButtonStartDeep stored this floor, so a run that began on a chosen floor begins there again.
    if (const int floor = Prefs::GetInt("oldCurDeep"); floor > 0) return ButtonStartDeep(floor);
    Scene::Load(SceneOf(Card().location));
}

LocationsClass& WorldManager::Card() const {
    return *locationsList.at(locationIndex);
}

CardProgress WorldManager::Progress() const {
    return CardProgress::OfFirstHero(locationIndex);
}

// Loads the hero's kept run into dung and, if it is not an endless one, selects the card of its
// place. Without a kept run, the leftover raid data is removed.
void WorldManager::LoadCharacters(int curChar) {
    dung = HeroProgress(curChar).KeptHero();
    if (!dung) GameManager::RemoveCurrentRaidData(true, curChar);
    for (int card = 0; card < Count(locationsList); ++card) {
        const CardProgress progress{curChar, card};
        // An offset belongs to a run that can be continued, and a stale one would be counted into
        // the next.
        if (!progress.CanContinue()) progress.SetStartOffset(0);
    }
    if (!dung || dung->endlessDung) return;

    // A name such as "floor_crypt" gives "floor" and "crypt", and the second part is compared with
    // the cards. A name without an underscore leaves the selection alone.
    const std::vector<std::string> parts = text::Split(dung->locationName, '_');
    if (Count(parts) < 2) return;
    Log::Info("TargetLoc: {0}", parts[1]);
    const auto kept = std::ranges::find_if(locationsList, [&](const Ref<LocationsClass>& card) {
        return !card->Endless && EnumName(card->location) == parts[1];
    });
    if (kept != locationsList.end()) locationIndex = IndexOf(locationsList, *kept);
}

void WorldManager::ButContinue() {
    // The tower has its own panel to start from, so nothing is stored or loaded here for it.
    if (Card().IsTower()) return StartObisidianTower();
    Prefs::SetInt("ObsidianTowerMode", 0);
    if (Card().Endless) Prefs::SetInt("Endless", 1);
    Progress().MakeCurrent();
    if (Progress().CanContinue()) Prefs::SetInt("curDeep", Progress().KeptFloor());
    Depart(Card().location);
}

// Starts the selected card on a given floor, by way of ButContinue.
void WorldManager::ButtonStartDeep(int floor) {
    // A kept run holds on to its lowest start: with an offset of 5, starting on floor 3 lowers it
    // to 3, and starting on floor 8 leaves it at 5.
    if (!Progress().HasKeptRun() || floor < Progress().StartOffset()) Progress().SetStartOffset(floor);
    Prefs::SetInt("oldCurDeep", floor);
    ButContinue();
    // Written last because ButContinue sets the kept floor when there is a run to continue, and
    // the chosen floor has to win.
    Prefs::SetInt("curDeep", floor);
}

// Starts a card by its index without changing the selection. A floor above 0 gives way to the kept
// floor if the run can be continued: 4 becomes 7 when 7 was kept. A floor of 0 begins afresh on
// floor 1.
void WorldManager::StartLocation(int card, bool endless, int floor) {
    Prefs::SetInt("ObsidianTowerMode", 0);
    Prefs::SetInt("Endless", endless);
    const CardProgress progress = CardProgress::OfFirstHero(card);
    if (floor > 0 && progress.CanContinue()) {
        floor = progress.KeptFloor();
        Log::Info("CurDeepChar_: {0}", floor);
    }
    Prefs::SetInt("curDeep", std::max(floor, 1));
    Depart(locationsList.at(card)->location);
}

void WorldManager::Depart(Locations location) {
    btn_Next->interactable = false;
    // The screen stays in sight while it fades, and must not begin a second run.
    GetComponent<FadeGroup>()->interactable = false;
    Prefs::SetString("locationStringBckp", SceneOf(location));
    Fading::LoadScene(SceneOf(location), false, true, true);
    CharacterStatisticDatabase::AddValue_All_Simple(StatisticTypes::allRaids);
    menu::Play(sfx_startGame);
}

void WorldManager::ButBack() {
    if (!btn_Back->interactable) return;
    Progress().MakeCurrent();
    // Turning the button off makes the check above stop a second press during the fade.
    btn_Back->interactable = GetComponent<FadeGroup>()->interactable = false;
    Fading::LoadScene("characters", false, false, true);
    menu::Play(sfx_nextCharacters);
}

void WorldManager::ButtonShowTutWarning() {
    menu::Show(TutorialWarning, true);
}

void WorldManager::ButtonSkipTutorial() {
    menu::Show(TutorialWarning, false);
}

void WorldManager::ButtonStartTutorial() {
    // The tutorial is loaded without Depart, so it is not counted as a raid here.
    Prefs::SetInt("Endless", 0);
    Fading::LoadScene("_tutorial_light", false, true, true);
}

void WorldManager::StartObisidianTower() {
    tower->But_Show();
    menu::Play(sfx_openTower);
}

void WorldManager::HideObsidianTower() {
    menu::Close(tower->panel);
    menu::Play(sfx_closeTower);
}

// Picks the next place of a tower run, at random or in turn. The turn is stored, so each call in
// turn moves the queue on.
Locations WorldManager::GetNextLocation() {
    std::vector<Locations> queue;
    for (const auto& [position, location] : TowerMapManagerUI::GetSortedLocations(false)) {
        // Places at position 0 or below are not in the queue.
        if (position > 0) queue.push_back(location);
    }
    if (queue.empty()) return AllAvailableLocations.front();
    if (Prefs::GetInt("tower_randomQueue") == 1 && Count(queue) > 1) return Random::Pick(queue);
    const int turn = Prefs::GetInt("tower_queueNumber");
    // The next turn is stored before this one is used: with three places the turns run 0, 1, 2 and
    // then 0 again.
    Prefs::SetInt("tower_queueNumber", turn < Count(queue) - 1 ? turn + 1 : 0);
    // The stored turn may come from a longer queue. A turn of 5 with three places gives the last
    // place, and the next call starts at 0.
    return queue[Clamp(turn, 0, Count(queue) - 1)];
}

}  // namespace gloam
