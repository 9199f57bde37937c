/*
 * Fits altars, doors and chest niches to the walls of a finished layout. Each placement first
 * reads the tile map to see whether the wall or opening suits it, and then marks its cells through
 * Occupy so that later placements keep off them. Wall altars get their spot from FindWall, while
 * doors and niches work from the ring of cells just outside the room.
 */
#include "game/generation/generation.h"

#include "game/coop/custom_network.h"
#include "game/core/game_manager.h"
#include "game/generation/palace_room.h"
#include "game/generation/placement.h"

namespace gloam {
namespace {

constexpr int kWallTries = 30;
// AngleTowards multiplies the position in this list by -90, so the order matters: east is second
// and gives -90, which turns +y to +x.
constexpr RoomSide kClockwise[] = {RoomSide::n, RoomSide::e, RoomSide::s, RoomSide::w};
constexpr float kSpotFromWall = 0.6f;
constexpr float kSpotFromFirstLine = 1.4f;

// The turn that brings an object's +y round to this side.
float AngleTowards(RoomSide side) {
    return -90.f * IndexOf(kClockwise, side);
}

Vec2i StepAlong(RoomSide side) {
    return RunsAlongX(side) ? Vec2i{1, 0} : Vec2i{0, 1};
}

}  // namespace

std::optional<Generation::WallSpot> Generation::GetGoodWall(const Room& room) const {
    return FindWall(room, room.CenterCell().ToVec2());
}

// To the south and west it tests the room's own first line, so a room that fills its rectangle offers only two walls.
std::optional<Generation::WallSpot> Generation::FindWall(const Room& room, Vec2 centre) const {
    // RingCell counts from the room's corner, so the middle has to be made relative to it.
    const Vec2i middle = room.CenterCell() - room.Corner();
    for (int attempt = 0; attempt < kWallTries; ++attempt) {
        // Sides are drawn afresh each time, so one wall may be tested repeatedly. If no try
        // succeeds, the caller gets nullopt.
        const direction side = kClockwise[Random::Index(kClockwise)];
        const bool onRing = side == direction::n || side == direction::e;
        const Vec2i inward = Outward(Opposite(side));
        const Vec2i wall = room.RingCell(side, RunsAlongX(side) ? middle.x : middle.y) + (onRing ? Vec2i() : inward);
        const std::array stretch{wall, wall + StepAlong(side), wall - StepAlong(side)};
        const bool solid =
            std::ranges::all_of(stretch, [&](Vec2i cell) { return Map().GetTile(cell) == CellType::wall; });
        if (!solid || occupieds.At(wall + inward)) continue;

        // Both factors put the spot just inside the cell in front of the wall. A north wall at y
        // 10 gives 9.4, and a south wall at y 2 gives 3.4.
        const Vec2 line = wall.ToVec2() + inward.ToVec2() * (onRing ? kSpotFromWall : kSpotFromFirstLine);
        return WallSpot{RunsAlongX(side) ? Vec2(centre.x, line.y) : Vec2(line.x, centre.y), AngleTowards(side)};
    }
    return std::nullopt;
}

void Generation::OccupyBlock(Vec2i centre) {
    BlockAround(centre).ForEach([&](Vec2i cell) { Occupy(cell); });
}

void Generation::BuildAltars(const Room& room) {
    // The coin is tossed only when both kinds remain. If it picks the wall kind and the conditions
    // below refuse it, the room gets no altar.
    if (!Altars.empty() && (AltarsOnWall.empty() || Chance(0.5f))) {
        const Ref<SceneObject> altar = PickOne(Altars);
        const Vec2i cell = RoundToCell(room.Center());
        CreateOnWall({altar}, cell.ToVec2(), 0, false);
        OccupyBlock(cell);
        RemoveFirst(Altars, altar);
        return;
    }
    if (GameManager::isConnected() || AltarsOnWall.empty() || CurrentDeep() < minAltarOnWallFloor) return;
    const Ref<SceneObject> altar = PickOne(AltarsOnWall);
    const std::optional<WallSpot> spot = FindWall(room, room.Center());
    // The altar has not left the list yet, so another room can still get it.
    if (!spot) return;
    CreateOnWall({altar}, spot->position, spot->angle, false);
    // Truncation finds the cell in front of the wall: 9.4 becomes 9 beside a wall at 10, and 3.4
    // becomes 3 beside one at 2.
    OccupyBlock(TruncateToCell(spot->position));
    // Drops every entry equal to this altar, so one that is listed twice is still built only once.
    std::erase(AltarsOnWall, altar);
}

void Generation::CreateDoors(const Room& room) {
    if (doors.empty()) return;
    // Runs from -1 up to and including the width, to cover the ring with its corners. A room 4
    // wide has offsets -1 to 4.
    for (int offset = -1; offset <= room.Width(); ++offset) {
        for (const direction side : {direction::s, direction::n}) PlaceDoor(room.RingCell(side, offset), side);
    }
    for (int offset = -1; offset <= room.Height(); ++offset) {
        for (const direction side : {direction::w, direction::e}) PlaceDoor(room.RingCell(side, offset), side);
    }
}

// Only in an opening one cell wide that leads straight through.
void Generation::PlaceDoor(Vec2i cell, direction side) {
    if (!IsFreeFloor(cell) || Map().IsFloor(cell + StepAlong(side)) || Map().IsFloor(cell - StepAlong(side))) return;
    if (!Map().IsFloor(cell + Outward(side)) || !Map().IsFloor(cell - Outward(side))) return;
    const Ref<SceneObject> door = PickOne(doors);
    // Keeps the turn the door was authored with and adds a quarter turn for openings in the north
    // and south walls.
    PlaceLocal(door, cell.ToVec2(), door->LocalAngle() - (RunsAlongX(side) ? 90 : 0));
    Occupy(cell);
}

// The niche must not break into anything that is open already, nor take the breakable wall that leads into a secret
// room, which would leave the room with no way in.
void Generation::CreateChestFromWall(const Room& room, direction dir) {
    const PalaceRoom& source = *room.manualRoom;
    const direction side = Opposite(dir);
    const int door = source.plan.Door(side);
    const Vec2i niche = room.RingCell(side, door);
    const Vec2i tested = side == direction::e || side == direction::s ? niche - StepAlong(side) : niche;
    // Breakable walls rank above wall in CellType, so this one comparison refuses them along with
    // open cells.
    const auto isSolid = [&](Vec2i cell) { return Map().GetTile(cell) <= CellType::wall; };
    for (const Vec2i cell : {niche, tested, tested + Outward(side)}) {
        // All tests come before the first change, so a refusal leaves the map as it was.
        if (!isSolid(cell)) return;
    }
    CreateChestFromWall(niche.x, niche.y, source.chestIfDeadEnd, dir);
    if (!source.deadEndWideMod) return;
    const int last = RunsAlongX(side) ? source.plan.sizeX : source.plan.sizeY - 1;
    const auto widen = [&](Vec2i cell) {
        // Neighbours that are already open, hidden or breakable keep their type.
        if (isSolid(cell)) Map().SetTile(cell, CellType::floor);
    };
    if (door > 0) widen(niche - StepAlong(side));
    if (door < last) widen(niche + StepAlong(side));
}

void Generation::CreateChestFromWall(int x, int y, Ref<SceneObject> chest, direction dir) {
    Map().SetTile(x, y, CellType::floor);
    Occupy({x, y});
    // Its +y points out of the room, away from dir.
    PlaceLocal(chest, Vec2i{x, y}.ToVec2(), AngleTowards(Opposite(dir)));
}

}  // namespace gloam
