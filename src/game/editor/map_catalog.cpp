/*
 * Looks up the tiles, objects and creatures that a custom map may use. Tabs are turned into lists
 * through two tables of member pointers, and Find searches the same tables to decide whether a
 * template is on offer. Validate enforces the tile numbering and the pairing of floors with walls.
 */
#include "game/editor/map_catalog.h"

namespace gloam {
namespace {

// In the order of ObjectTabs, because ListAt uses the tab's number as the position here. A new tab
// needs its list at the same place, and being in this table also lets Find accept the list's
// entries.
constexpr std::array kObjectLists{&MapCatalog::ObjectsSystem,      &MapCatalog::ObjectsContainers,
                                  &MapCatalog::ObjectsEnvironment, &MapCatalog::ObjectsTraps,
                                  &MapCatalog::ObjectsInteractive, &MapCatalog::ObjectsLighting};
// In the order of CreaturesTabs, for the same reason.
constexpr std::array kCreatureLists{
    &MapCatalog::MobsCatacombs, &MapCatalog::MobsCrypt,      &MapCatalog::MobsPrison,
    &MapCatalog::MobsGarden,    &MapCatalog::MobsTomb,       &MapCatalog::MobsBorderlands,
    &MapCatalog::MobsGrotto,    &MapCatalog::MobsUndeadTomb, &MapCatalog::MobsSpecial};

auto ListAt(const auto& lists, auto tab) {
    const int index = static_cast<int>(tab);
    return lists[HasIndex(lists, index) ? index : 0];
}

}  // namespace

REFLECT(MapCatalog, Asset) {
    FIELDS(tiles, ObjectsSystem, ObjectsContainers, ObjectsEnvironment, ObjectsTraps, ObjectsInteractive,
           ObjectsLighting, MobsCatacombs, MobsCrypt, MobsPrison, MobsGarden, MobsTomb, MobsBorderlands, MobsGrotto,
           MobsUndeadTomb, MobsSpecial);
}

TilePalette MapCatalog::SortedTiles() const {
    TilePalette sorted = tiles;
    std::ranges::stable_sort(sorted, {}, [](const Shared<InEditor_Tile>& tile) { return tile->index; });
    return sorted;
}

const MapCatalog::Templates& MapCatalog::Of(ObjectTabs tab) const {
    return this->*ListAt(kObjectLists, tab);
}

const MapCatalog::Templates& MapCatalog::Of(CreaturesTabs tab) const {
    return this->*ListAt(kCreatureLists, tab);
}

Ref<SceneObject> MapCatalog::Find(std::string_view path) const {
    const Ref<SceneObject> wanted = Content::Template(path);
    // The spawn markers must be turned away before the search, since their list is part of
    // kObjectLists and would match.
    if (!wanted || Contains(ObjectsSystem, wanted)) return {};
    const auto offers = [&](auto list) { return Contains(this->*list, wanted); };
    return std::ranges::any_of(kObjectLists, offers) || std::ranges::any_of(kCreatureLists, offers) ? wanted : nullptr;
}

void MapCatalog::Validate() const {
    const TilePalette sorted = SortedTiles();
    for (int i = 0; i < Count(sorted); ++i) {
        // After sorting, each index must equal its position. Indices 0, 1, 1 fail at position 2,
        // and 0, 2 fail at position 1. Even positions must then be floors and odd ones walls.
        if (sorted[i]->index != i) throw DataError(Format("no tile, or more than one, has the index {0}", i));
        if (sorted[i]->IsWall() != (i % 2 == 1)) throw DataError("each floor tile must be followed by its wall");
    }
    // kRandomSpawn is 1, so this asks for at least two entries.
    if (!HasIndex(ObjectsSystem, kRandomSpawn)) throw DataError("ObjectsSystem needs both spawn markers");
}

}  // namespace gloam
