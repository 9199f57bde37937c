/*
 * Writes the preferences that describe a new tower run and departs for its first location. The
 * order in But_StartGame matters: the start floor is chosen first, the next-deep value is derived
 * from it, and the location's size is then added on top. The location queue is also read here,
 * with clashing positions moved apart and saved as they are found.
 */
#include <set>

#include "game/world/card_progress.h"
#include "game/world/tower_map_manager_ui.h"
#include "game/world/tower_mod.h"
#include "game/world/world_manager.h"
#include "platform/widgets/dropdown.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

constexpr TowerMapManagerUI::FloorRange kUsualSize{3, 3};
constexpr int kFarthestPosition = 1'000'000;

}  // namespace

std::string TowerMapManagerUI::QueueKey(Locations location, bool temp) {
    return (temp ? "towerLocs_temp_" : "towerLocs_") + EnumName(location);
}

std::vector<TowerMapManagerUI::QueueEntry> TowerMapManagerUI::GetSortedLocations(bool temp) {
    std::vector<QueueEntry> queue;
    std::set<int> taken;
    for (const Locations location : WorldManager::AllAvailableLocations) {
        const std::string key = QueueKey(location, temp);
        // Bounding the value keeps std::abs and the stepping below clear of integer overflow.
        const int stored = Clamp(Prefs::GetInt(key), -kFarthestPosition, kFarthestPosition);
        // Zero cannot carry a sign to tell on from off, so it counts as a wish for place 1,
        // switched on.
        const int wanted = stored == 0 ? 1 : stored;
        // A taken place moves the location away from zero, which keeps its sign: if 2 is taken, a
        // second 2 becomes 3 and a -2 becomes -3. Locations earlier in AllAvailableLocations keep
        // their place.
        int position = wanted;
        while (!taken.insert(std::abs(position)).second) position += wanted < 0 ? -1 : 1;
        if (position != wanted) Prefs::SetInt(key, position);
        queue.push_back({position, location});
    }
    // Sorting by absolute value leaves a switched-off location at its place in the list.
    std::ranges::sort(queue, {}, [](const QueueEntry& entry) { return std::abs(entry.position); });
    return queue;
}

void TowerMapManagerUI::SelectLocationSize() {
    const int size = Prefs::GetInt("tower_locationSize");
    const auto [least, most] = HasIndex(kLocationSizes, size) ? kLocationSizes[size] : kUsualSize;
    // This adds to the value already stored, so the base must be set beforehand. Starting on floor
    // 5 with size 3 gives 4 + 3 = 7.
    Prefs::AddInt("ObsidianTowerMode_NextDeep", least == most ? least : Random::Range(least, most + 1));
}

void TowerMapManagerUI::SelectLocationStartFloor() {
    const CardProgress progress = CardProgress::OfFirstHero(WorldManager::kTowerCard);
    // A living character with the first option chosen continues from the kept floor; the early
    // return leaves "oldCurDeep" and the start offset as they were.
    if (alivedCharacter && dd_locationStartFloor->Value() == 0) return Prefs::SetInt("curDeep", progress.KeptFloor(1));
    const int option = Prefs::GetInt("tower_locationStartFloor");
    const int floor = HasIndex(kStartFloors, option) ? kStartFloors[option] : 1;
    // Floor 1 is recorded as offset 0, higher floors as themselves.
    if (!alivedCharacter) progress.SetStartOffset(floor > 1 ? floor : 0);
    Prefs::SetInt("oldCurDeep", floor);
    Prefs::SetInt("curDeep", floor);
}

void TowerMapManagerUI::But_StartGame() {
    int bonusPercent = 0;
    for (const Shared<TowerMod>& mod : AllModifiersList) bonusPercent += mod->isActive(true) ? mod->modScoreValue : 0;
    Prefs::SetFloat("towerModifiersValue", bonusPercent / 100.f);
    Prefs::SetInt("towerBossLvlCounter", 0);
    Prefs::SetInt("ObsidianTowerMode", 1);
    Prefs::SetInt("Endless", 1);
    Prefs::SetInt("tower_queueNumber", 0);

    const Locations first = WorldManager::GetNextLocation();
    Prefs::SetInt("tower_oldLocation", static_cast<int>(first));
    CardProgress::OfFirstHero(WorldManager::kTowerCard).MakeCurrent();
    SelectLocationStartFloor();
    // Reads the "curDeep" that SelectLocationStartFloor has just written, so it cannot move above
    // that call.
    Prefs::SetInt("ObsidianTowerMode_NextDeep", Prefs::GetInt("curDeep") - 1);
    Prefs::SetInt("ObsidianTower_TimeToBossfight", 0);
    SelectLocationSize();
    WorldManager::Instance->Depart(first);
}

}  // namespace gloam
