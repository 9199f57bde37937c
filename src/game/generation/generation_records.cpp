/*
 * Lists the fields of the authored records for reflection and makes the weighted picks among them.
 * Each pick gathers the eligible entries as copies and draws an index into that list, where a
 * negative index means no pick. The entries passed in are left unchanged.
 */
#include "game/generation/generation_records.h"

#include "game/core/draws.h"
#include "game/core/file_based_prefs.h"
#include "game/generation/palace_room.h"
#include "platform/audio/audio_clip.h"
#include "platform/tiles/tile.h"

namespace gloam {

REFLECT(LevelLists) {
    FIELDS(mobsList);
}
REFLECT(StoryModeRooms) {
    FIELDS(startRoom_firstVisit, startRoom_otherVisits, finishRoom_firstVisit, finishRoom_otherVisits);
}
REFLECT(ManualRoomChances) {
    FIELDS(ManualRoom, value, minFloor, oncePerFloor);
}
REFLECT(RandomGenTile) {
    FIELDS(tile, chance, noise, customSpeed, surfaceType, showHeadOnly, customStepsParticles, stepsAfterExitTime,
           customStepsParticles_AfterExit, customStepSFX, overrideFloorTile);
}
REFLECT(WeightedRandom_Template) {
    FIELDS(item, value, weightOfChilds);
}
REFLECT_ENUM(RoomMark::Facing, east, north, random, fromWall);
REFLECT(RoomMark) {
    FIELDS(objects, facing, chance);
}

Ref<PalaceRoom> ManualRoomChances::GetRandomItem(std::span<const ManualRoomChances> array, bool& removeFromList,
                                                 int& result) {
    const int depth = FileBasedPrefs::GetInt("curDeep", 1);
    std::vector<ManualRoomChances> candidates;
    for (const ManualRoomChances& entry : array) {
        if (entry.minFloor <= depth && entry.ManualRoom->plan.HasAnyDoor()) candidates.push_back(entry);
    }
    // The index counts the candidates, not `array`. If the first room needs floor 5 and the depth
    // is 2, picking the second room gives 0.
    result = candidates.empty() ? -1 : WeightedIndex(candidates, &ManualRoomChances::value);
    // Nothing is removed here; the caller is only told to do it.
    removeFromList = result >= 0 && candidates[result].oncePerFloor;
    return result >= 0 ? candidates[result].ManualRoom : nullptr;
}

std::optional<WeightedRandom_Template> WeightedRandom_Template::GetRandomItem(
    std::span<const WeightedRandom_Template> entries) {
    std::vector<WeightedRandom_Template> pool;
    for (const WeightedRandom_Template& entry : entries) {
        if (!entry.weightOfChilds) pool.push_back(entry);
    }
    for (const WeightedRandom_Template& entry : entries) {
        if (!entry.weightOfChilds) continue;
        // Each child gets the full weight, not a share of it. An item of weight 50 with three
        // children, next to a plain one of 50, holds 150 of 200, or 75 percent. An item without
        // children adds nothing.
        for (const Ref<SceneObject>& child : entry.item->Children()) pool.push_back({child, entry.value});
    }
    const int index = WeightedIndex(pool, &WeightedRandom_Template::value);
    return index >= 0 ? std::optional(pool[index]) : std::nullopt;
}

}  // namespace gloam
