// The rectangles that a floor is laid out from. Other folders know them as Generation::Room and RoomSecret.
#pragma once

#include "platform/physics/cell_range.h"
#include "platform/scene/scene.h"

namespace gloam {

class PalaceRoom;
class SpriteRenderer;

// North is +y.
enum class RoomSide { w, n, e, s };

inline constexpr RoomSide kRoomSides[] = {RoomSide::w, RoomSide::n, RoomSide::e, RoomSide::s};

constexpr RoomSide Opposite(RoomSide side) {
    return kRoomSides[(static_cast<int>(side) + 2) % 4];
}
// The step that leaves a room by this side.
constexpr Vec2i Outward(RoomSide side) {
    constexpr Vec2i kSteps[] = {{-1, 0}, {0, 1}, {1, 0}, {0, -1}};
    return kSteps[static_cast<int>(side)];
}
constexpr bool RunsAlongX(RoomSide side) {
    return side == RoomSide::n || side == RoomSide::s;
}

struct FloorRoom {
    int x1 = 0, x2 = 0, y1 = 0, y2 = 0;  // The second of each is one past the last cell.
    int price = 0;                       // The worth of its monsters and traps, which its containers repay.
    Ref<PalaceRoom> manualRoom;          // The template of a hand-made room.
    int containersCount = 0;
    int monstersCount = 0;
    bool characterRoom = false;
    bool hasHiddenZone = false;
    const FloorRoom* neighbour = nullptr;       // Where its corridor leads.
    std::vector<RoomSide> neighbourDirections;  // Where corridors leave or arrive.

    FloorRoom() = default;
    FloorRoom(int x, int width, int y, int height) : x1(x), x2(x + width), y1(y), y2(y + height) {}

    int Width() const { return x2 - x1; }
    int Height() const { return y2 - y1; }
    int S() const { return Width() * Height(); }
    float centerX() const { return (x1 + x2) * 0.5f; }
    float centerY() const { return (y1 + y2) * 0.5f; }
    Vec2 Center() const { return {centerX(), centerY()}; }
    Vec2i CenterCell() const { return {(x1 + x2) / 2, (y1 + y2) / 2}; }
    // The middle of its cells as they lie in the world.
    Vec2 Middle() const { return Center() - Vec2(0.5f, 0.5f); }
    Vec2i Corner() const { return {x1, y1}; }
    CellRange Cells() const { return {{x1, y1}, {x2, y2}}; }

    // The cell of the wall ring that lies `offset` from the left or lower end of a side.
    Vec2i RingCell(RoomSide side, int offset) const {
        if (RunsAlongX(side)) return {x1 + offset, side == RoomSide::n ? y2 : y1 - 1};
        return {side == RoomSide::e ? x2 : x1 - 1, y1 + offset};
    }
    void AddDirection(RoomSide side) {
        if (!Contains(neighbourDirections, side)) neighbourDirections.push_back(side);
    }
};

// A secret room with its corridor, or the hidden zone of a hand-made room.
struct SecretRoom : FloorRoom {
    using FloorRoom::FloorRoom;

    bool isSecret = true;                    // Until it is revealed.
    std::vector<Vec2i> secretTiles;          // Its hidden cells, and then those of its corridor.
    std::vector<Vec2i> secretTilesCorridor;  // For a hidden zone, its breakable cells.
    std::vector<Ref<SpriteRenderer>> overlayList;
    std::vector<Ref<SceneObject>> destrWalls;
    Ref<SceneObject> contentRoot;  // Inactive until it is revealed.
};

}  // namespace gloam
