// The shape of a hand-made room, read from a drawing that includes its wall ring:
//
//   ##+##     #  wall, or a cell of the rectangle that is no part of the room     +  a door, in the ring
//   +.S.#     S  where heroes start      E  where stairs stand      ?  a cell of the hidden zone
//   #c00#     0..9  that overlay tile    any other character: floor, with what the legend says on it
//   #####
#pragma once

#include "game/generation/floor.h"
#include "game/generation/floor_room.h"

namespace gloam {

struct RoomPlan {
    static constexpr int kNoDoor = -1;

    struct Mark {
        Vec2i cell;
        std::string character;
    };

    // Cells count from the lower left cell inside the ring.
    int sizeX = 0, sizeY = 0;
    int DoorNorth = kNoDoor, DoorEst = kNoDoor, DoorSouth = kNoDoor, DoorWest = kNoDoor;
    Vec2i StartPosition{-1, -1};
    Vec2i StairsPosition{-1, -1};
    std::vector<Vec2i> emptyTiles;
    std::vector<Vec2i> hiddenZone_topOverlay;
    std::vector<CustomTile> customOverlayTiles;
    std::vector<Mark> marks;

    // Throws DataError for a drawing that is no closed rectangle.
    static RoomPlan Read(std::string_view drawing);

    CellRange Cells() const { return {{0, 0}, {sizeX, sizeY}}; }
    bool IsInRoom(Vec2i cell) const { return Cells().Contains(cell) && !Contains(emptyTiles, cell); }
    // Its offset from the left or lower end of the side.
    int Door(RoomSide side) const;
    bool HasDoor(RoomSide side) const { return Door(side) >= 0; }
    bool HasAnyDoor() const;
    FloorRoom PlacedAt(Vec2i corner) const { return {corner.x, sizeX, corner.y, sizeY}; }

private:
    void ReadRing(Vec2i cell, char character);
    void ReadInside(Vec2i cell, char character);
};

}  // namespace gloam
