/*
 * Turns the text drawing of a room into a RoomPlan, and describes the plan's fields for loading.
 * Read measures the rows, refuses a bad shape, then walks the inner cells and the ring around
 * them, handing each character to ReadInside or ReadRing. The doors are reached by side through
 * one table of member pointers, for reading and for asking alike.
 */
#include "game/generation/room_plan.h"

#include "platform/common/text.h"

namespace gloam {
namespace {

// Indexed by the value of RoomSide, so the order here must follow that of the enum.
constexpr int RoomPlan::*kDoors[] = {&RoomPlan::DoorWest, &RoomPlan::DoorNorth, &RoomPlan::DoorEst,
                                     &RoomPlan::DoorSouth};

}  // namespace

REFLECT(CustomTile) {
    FIELDS(x, y, z);
}
REFLECT(RoomPlan::Mark) {
    FIELDS(cell, character);
}
REFLECT(RoomPlan) {
    FIELDS(sizeX, sizeY, DoorNorth, DoorEst, DoorSouth, DoorWest, StartPosition, StairsPosition, emptyTiles,
           hiddenZone_topOverlay, customOverlayTiles, marks);
    // A plan may be written as a single scalar, which is then the drawing itself.
    type.Shorthand([](RoomPlan& plan, const Node& node) {
        if (!node.IsScalar()) return false;
        plan = RoomPlan::Read(ReadAs<std::string>(node));
        return true;
    });
}

RoomPlan RoomPlan::Read(std::string_view drawing) {
    const std::vector<std::string> rows = text::Split(text::Trim(drawing), '\n');
    RoomPlan plan;
    // The ring is not counted: 4 rows of 5 characters give a room of 3 by 2.
    plan.sizeX = Count(rows.front()) - 2;
    plan.sizeY = Count(rows) - 2;
    const auto isRagged = [&](const std::string& row) { return row.size() != rows.front().size(); };
    // This has to come before the cells are read, since the loop below indexes each row without a
    // check. A drawing with fewer than 3 rows or columns has no inside and is refused too.
    if (plan.Cells().Empty() || std::ranges::any_of(rows, isRagged)) throw DataError("the plan is not a rectangle");

    plan.Cells().Grown(1).ForEach([&](Vec2i cell) {
        // The text runs from the top down and cells count upward. With sizeY 2, the upper ring at
        // y 2 is row 0 and the lower one at y -1 is row 3; x -1 is column 0.
        const char character = rows[plan.sizeY - cell.y][cell.x + 1];
        plan.Cells().Contains(cell) ? plan.ReadInside(cell, character) : plan.ReadRing(cell, character);
    });
    return plan;
}

void RoomPlan::ReadRing(Vec2i cell, char character) {
    if (character == '#') return;
    const RoomSide side = cell.x < 0        ? RoomSide::w
                          : cell.x == sizeX ? RoomSide::e
                          : cell.y < 0      ? RoomSide::s
                                            : RoomSide::n;
    if (character != '+' || HasDoor(side)) throw DataError("the ring takes only walls, and one door to a side");
    // A door above the cell with x 1 is kept as 1. Zero is a valid offset, which is why a missing
    // door is negative.
    this->*kDoors[static_cast<int>(side)] = RunsAlongX(side) ? cell.x : cell.y;
}

void RoomPlan::ReadInside(Vec2i cell, char character) {
    if (character == '#') {
        emptyTiles.push_back(cell);
    } else if (character == '?') {
        hiddenZone_topOverlay.push_back(cell);
    } else if (character == 'S') {
        // A later S replaces an earlier one, and the same goes for E.
        StartPosition = cell;
    } else if (character == 'E') {
        StairsPosition = cell;
    } else if (character >= '0' && character <= '9') {
        customOverlayTiles.push_back({cell.x, cell.y, character - '0'});
    } else if (character != '.') {
        marks.push_back({cell, std::string(1, character)});
    }
}

int RoomPlan::Door(RoomSide side) const {
    return this->*kDoors[static_cast<int>(side)];
}

bool RoomPlan::HasAnyDoor() const {
    return std::ranges::any_of(kRoomSides, [&](RoomSide side) { return HasDoor(side); });
}

}  // namespace gloam
