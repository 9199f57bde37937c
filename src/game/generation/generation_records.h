// The small authored records that a location's scene hands to its generator.
#pragma once

#include "game/world_objects/floor_surface_types.h"
#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class PalaceRoom;
class Tile;

using Templates = std::vector<Ref<SceneObject>>;

struct LevelLists {
    Templates mobsList;
};

struct StoryModeRooms {
    Ref<PalaceRoom> startRoom_firstVisit, startRoom_otherVisits;
    Ref<PalaceRoom> finishRoom_firstVisit, finishRoom_otherVisits;
};

struct ManualRoomChances {
    Ref<PalaceRoom> ManualRoom;
    int value = 5;  // Its weight.
    int minFloor = 0;
    bool oncePerFloor = false;

    // Picks by weight among the rooms that have a door and are allowed at the stored depth. `result` is the index among
    // those, or -1.
    static Ref<PalaceRoom> GetRandomItem(std::span<const ManualRoomChances> array, bool& removeFromList, int& result);
};

// A kind of ground that lies in patches.
struct RandomGenTile {
    Shared<Tile> tile;
    float chance = 0.1f;  // It covers the cells whose smooth noise is below this.
    float noise = 0;      // The chance that such a cell is left out.
    float customSpeed = 1;
    FloorSurfaceTypes surfaceType = FloorSurfaceTypes::Ground;
    bool showHeadOnly = false;
    Templates customStepsParticles;
    float stepsAfterExitTime = 0;
    Templates customStepsParticles_AfterExit;
    std::vector<Shared<AudioClip>> customStepSFX;
    bool overrideFloorTile = false;
};

struct WeightedRandom_Template {
    Ref<SceneObject> item;
    int value = 50;               // Its weight.
    bool weightOfChilds = false;  // It stands for each child of the item.

    // Nothing when the weights add up to zero.
    static std::optional<WeightedRandom_Template> GetRandomItem(std::span<const WeightedRandom_Template> entries);
};

// What a character of a hand-made room's plan stands for.
struct RoomMark {
    enum class Facing { east, north, random, fromWall };

    Templates objects;  // One of them is placed.
    Facing facing = Facing::east;
    float chance = 1;
};
using RoomLegend = std::map<std::string, RoomMark>;

}  // namespace gloam
