// A floor's generation settings, and the entry that decides how the floor comes into being: restored from a snapshot,
// generated, or hand-built and only in need of its heroes. It sits beside the generator.
#pragma once

#include "game/core/c.h"
#include "platform/scene/scene.h"

namespace gloam {

class DungeonSaving;
class Generation;

class GenerationManager : public Component {
public:
    static inline Ref<GenerationManager> Instance;

    c::MapTypes mapType = c::MapTypes::CATACOMBS;
    c::MapSizes width = c::MapSizes::middle;
    c::MapSizes height = c::MapSizes::middle;
    int offset = 0;  // A margin around caves and lairs.
    int roomsCount = 5;
    int failsMax = 30;    // Failed attempts after which no more rooms are placed.
    int roomsOffset = 1;  // The free margin around a room.
    int maxMobsDefault = 32;
    Color cameraAmbient = colors::kClear;

    bool useCustomCP = false;  // The heroes start at `customCharacterPosition`.
    Vec2 customCharacterPosition;
    Vec2 minPosition, maxPosition;  // Where the camera may look in a boss arena.

    Ref<DungeonSaving> _dungeonSaving;
    Ref<Generation> GEN;
    bool WasGenerated = false;  // The floor and the local heroes exist.

    Vec2i Size() const { return {static_cast<int>(width), static_cast<int>(height)}; }

    void OnCreate() override;
    void GenerateFunction();
    void CustomPosition();
    void SetStairsForced();

private:
    bool RestoreCarriedHeroes();
    bool HasSnapshotToRestore() const;
    bool RestoreSnapshot();
    void ResolvePlaceholdersOfSnapshot() const;
    void BuildNewFloor();
    void EnterDetour();
};

}  // namespace gloam
