// Everything that a custom map can be made of. The editor offers these, and a map file can call up nothing else.
#pragma once

#include "game/editor/in_editor_tile.h"

namespace gloam {

class MapCatalog : public Asset {
public:
    using Templates = std::vector<Ref<SceneObject>>;

    enum class ObjectTabs { System, Containers, Environment, Traps, InteractiveObjects, Lighting };
    enum class CreaturesTabs { Catacombs, Crypt, Prison, Garden, Tomb, Borderlands, Grotto, UndeadTomb, Special };
    // The entries of `ObjectsSystem`.
    enum SpawnMarker { kSingleSpawn, kRandomSpawn };

    TilePalette tiles;
    Templates ObjectsSystem, ObjectsContainers, ObjectsEnvironment, ObjectsTraps, ObjectsInteractive, ObjectsLighting;
    Templates MobsCatacombs, MobsCrypt, MobsPrison, MobsGarden, MobsTomb, MobsBorderlands, MobsGrotto, MobsUndeadTomb,
        MobsSpecial;

    static Shared<MapCatalog> Load() { return Content::Load<MapCatalog>("map_catalog"); }

    TilePalette SortedTiles() const;
    // A number that is no tab gives the first.
    const Templates& Of(ObjectTabs tab) const;
    const Templates& Of(CreaturesTabs tab) const;
    // The object or creature that a stored path ends in; empty for anything else, spawn markers included.
    Ref<SceneObject> Find(std::string_view path) const;

    void Validate() const override;
};

}  // namespace gloam
