/*
 * Tops up rooms that were not made by hand until they hold enough corner pieces, containers and
 * monsters. ReBuildRoomsContent runs the three steps in that order for each room. They share the
 * room's counters: the corner step reads containersCount before the container step raises it, so
 * swapping them would thin out the corners.
 */
#include "game/generation/generation.h"

#include "game/actors/mob.h"
#include "game/core/file_based_prefs.h"
#include "game/generation/placement.h"

namespace gloam {
namespace {

constexpr int kTooFullForCorners = 6;
constexpr int kEnoughContainers = 3;
constexpr float kCornerChanceDrop = 0.1f;
constexpr float kOpenContainerChance = 0.15f;
constexpr float kTurnedChance = 0.25f;

int FewestMonstersInRoom() {
    const int descended = FileBasedPrefs::GetInt("realDeep");
    // Below 3 the minimum is one monster, from 3 to 7 it is two, and from 8 on three.
    return descended < 3 ? 1 : descended < 8 ? 2 : 3;
}

}  // namespace

void Generation::ReBuildRoomsContent() {
    for (int i = 0; i < Count(rooms); ++i) {
        if (rooms[i].manualRoom) continue;
        AddCornerPieces(rooms[i]);
        // The first room gets corner pieces only, never containers or monsters from here.
        if (i == 0) continue;
        AddContainers(rooms[i]);
        AddMonsters(rooms[i], i == stairsRoomIndex);
    }
}

void Generation::AddCornerPieces(const Room& room) {
    if (destrCorners.empty() || room.containersCount >= kTooFullForCorners) return;
    float chance = room.containersCount <= 1 ? 0.58f : 0.4f;
    for (const auto& [inward, angle] : kCorners) {
        // x2 and y2 are exclusive, so the far corners lie one cell before them.
        const Vec2i cell{inward.x > 0 ? room.x1 : room.x2 - 1, inward.y > 0 ? room.y1 : room.y2 - 1};
        if (!Chance(chance) || !CheckCorner(cell, inward, false)) continue;
        PlaceLocal(PickOne(destrCorners), cell.ToVec2(), angle);
        // Only a placed piece lowers the chance. In a room with at most one container it goes
        // 0.58, 0.48, 0.38, 0.28 if each corner succeeds.
        chance -= kCornerChanceDrop;
    }
}

void Generation::AddContainers(Room& room) {
    // Tested on entry only, so a room that starts with 2 containers can end with more than 3.
    if (room.containersCount >= kEnoughContainers) return;
    for (int attempts = Random::Range(1, 4); attempts > 0; --attempts) {
        const std::optional<Vec2i> cell = GetEmptySpaceInRoom(room);
        if (!cell) continue;
        const std::optional<float> facing = FacingAt(*cell);
        if (facing && !destrObjectsOnWall_1.empty()) {
            CreateOnWall(destrObjectsOnWall_1, cell->ToVec2(), *facing, false);
        } else if (!Chance(kOpenContainerChance)) {
            // In the open most tries end here: 15 percent go on, and a quarter of those are
            // turned. The cell stays free and the count unchanged.
            continue;
        } else if (!destrObjectRandomRotation90.empty() && Chance(kTurnedChance)) {
            CreateOnWall(destrObjectRandomRotation90, cell->ToVec2(), RandomEighthTurn(), false);
        } else {
            CreateOnWall(destrObjects1, cell->ToVec2(), 0, false);
        }
        ++room.containersCount;
        Occupy(*cell);
    }
}

void Generation::AddMonsters(Room& room, bool stairsRoom) {
    const int fewest = FewestMonstersInRoom();
    if (room.monstersCount >= fewest) return;
    for (int attempts = Random::Range(fewest, fewest + 4); attempts > 0; --attempts) {
        const std::optional<Vec2i> cell = GetEmptySpaceInRoom(room);
        const Ref<Mob> monster = cell ? CreateFloorMonster(*cell, false) : nullptr;
        // A try without a free cell or a monster is spent, not repeated, so the room may stay
        // below the minimum.
        if (!monster) continue;
        const int level = GetRandomMobLvl(true);
        // The stairs bonus is added before the limit, so it can't lift a monster past what the
        // first floor allows.
        Wake(*monster, LimitOnFirstFloor(level + (stairsRoom ? Random::Range(3, 8) : 0)));
        ++room.monstersCount;
    }
}

}  // namespace gloam
