/*
 * Answers what a room template's plan means for the generator and fills a placed copy with
 * objects. Validate checks the doors and overlay numbers, using GetHiddenZoneTile so that doors
 * stay usable when the hidden zone is in use. Furnish turns each mark of the plan into an object,
 * looking first in the room's own legend and then in the shared one, and gets its turn from
 * AngleFor.
 */
#include "game/generation/palace_room.h"

#include "game/coop/custom_network.h"
#include "game/generation/placement.h"
#include "game/generation/tiles_database.h"

namespace gloam {

REFLECT_ENUM(PalaceRoom::SecretTypes, empty, chest, monsters, altars);
REFLECT(PalaceRoom, Component) {
    FIELDS(plan, legend, secretRoom, _secretType, autoAddEnemies, canBeStartRoom, canBeStairsRoom, ObjectsWithChance,
           useDirectionDisabling, useDirectionEnabling, disable_IfDoorNorth, disable_IfDoorEst, disable_IfDoorSouth,
           disable_IfDoorWest, enable_IfDoorNorth, enable_IfDoorEst, enable_IfDoorSouth, enable_IfDoorWest,
           chestIfDeadEnd, deadEndWideMod, overlayTiles, overlayRandomFill, roomOverlayInclude_walls,
           roomOverlayInclude_corridors, roomOverlayInclude_fillChance, hiddenZoneChance, hiddenZoneGo);
}
REFLECT(PalaceRoomsCreator, Component) {
    FIELDS(prefix, SmallRooms_3x5, SmallRooms_4x3, SmallRooms_4x4, SmallRooms_5x3, SmallRooms_5x4, SmallRooms_6x4,
           MiddleRooms6x7, MiddleRooms7x7, MiddleRooms7x9, MiddleRooms8x5, MiddleRooms8x6, LargeRooms7x11,
           LargeRooms9x9, Corridors, createChilds);
}

const PalaceRoom::Objects& PalaceRoom::DisabledByDoor(RoomSide side) const {
    // The order west, north, east, south must match the numeric values of RoomSide. The array
    // holds pointers, so the returned reference is to the member and outlives the array.
    return *std::array{&disable_IfDoorWest, &disable_IfDoorNorth, &disable_IfDoorEst,
                       &disable_IfDoorSouth}[static_cast<int>(side)];
}

const PalaceRoom::Objects& PalaceRoom::EnabledByDoor(RoomSide side) const {
    return *std::array{&enable_IfDoorWest, &enable_IfDoorNorth, &enable_IfDoorEst,
                       &enable_IfDoorSouth}[static_cast<int>(side)];
}

CellType PalaceRoom::GetHiddenZoneTile(int x, int y) const {
    const auto isHidden = [&](Vec2i cell) { return Contains(plan.hiddenZone_topOverlay, cell); };
    // Without a hidden zone every cell answers floor, even one outside the plan.
    if (!hiddenZone()) return CellType::floor;
    if (isHidden({x, y})) return CellType::hidden;
    if (!plan.IsInRoom({x, y})) return CellType::wall;
    // Room cells that touch the zone become its breakable border. With only (3, 3) hidden, (2, 3)
    // is destr.
    return AnyCell(BlockAround({x, y}), isHidden) ? CellType::destr : CellType::floor;
}

bool PalaceRoom::TryGetOverlayTile(int x, int y, Shared<DV_Tile_Asset>& tile) const {
    const auto& entries = plan.customOverlayTiles;
    const auto found = std::ranges::find_if(entries, [&](CustomTile entry) { return entry.x == x && entry.y == y; });
    // The z of an entry is an index into overlayTiles. An unknown cell or a bad index clears tile,
    // so the caller never keeps an old value.
    tile = found != entries.end() && HasIndex(overlayTiles, found->z) ? overlayTiles[found->z] : nullptr;
    return static_cast<bool>(tile);
}

Ref<PalaceRoom> PalaceRoom::CreateCopy() const {
    const Ref<PalaceRoom> copy = SceneObject::Create(Owner()->Name())->AddComponent<PalaceRoom>();
    // Only size and doors are taken from the plan. The copy has no marks, legend or hidden zone,
    // so furnishing it would place nothing.
    for (const auto field : {&RoomPlan::sizeX, &RoomPlan::sizeY, &RoomPlan::DoorNorth, &RoomPlan::DoorEst,
                             &RoomPlan::DoorSouth, &RoomPlan::DoorWest}) {
        copy->plan.*field = plan.*field;
    }
    copy->room = room;
    copy->neighbours = neighbours;
    return copy;
}

// Compares layout traits only: marks, legends and object lists may differ, and of the hidden zone
// just its presence counts.
bool PalaceRoom::Equals(const PalaceRoom& other) const {
    const auto traits = [](const PalaceRoom& r) {
        const RoomPlan& p = r.plan;
        return std::tuple(p.sizeX, p.sizeY, r.canBeStartRoom, r.canBeStairsRoom, p.StartPosition, p.StairsPosition,
                          p.DoorNorth, p.DoorEst, p.DoorSouth, p.DoorWest, r.secretRoom, r._secretType,
                          r.overlayRandomFill, r.autoAddEnemies, r.hiddenZone());
    };
    return traits(*this) == traits(other);
}

void PalaceRoom::Furnish(const RoomLegend& shared) {
    // The object stands at the middle of the room while marks count from the corner. At (20, 15)
    // with a plan middle of (3, 2) the corner is (17, 13), so mark (1, 1) lands on (18, 14).
    const Vec2 corner = Position2D() - plan.PlacedAt({}).Middle();
    for (const auto& [cell, character] : plan.marks) {
        // Decided for each character, so the room's own entry hides the shared one completely. An
        // own entry without objects therefore leaves the cell empty.
        const RoomLegend& source = legend.contains(character) ? legend : shared;
        if (!source.contains(character))
            throw DataError(Format("no legend has the '{0}' of {1}", character, Owner()->Name()));
        const RoomMark& mark = source.at(character);
        if (mark.objects.empty() || !Chance(mark.chance)) continue;

        const Ref<SceneObject> object = PickOne(mark.objects);
        const float angle = AngleFor(mark.facing, cell);
        // The network call gets no parent, whereas objects made locally become children of the
        // room.
        if (Network::IsConnected() && Network::IsHost() && object->GetComponent<NetEntity>()) {
            CustomNetwork::Instantiate(object, corner + cell.ToVec2(), angle);
        } else {
            Instantiate(object, corner + cell.ToVec2(), angle, Owner());
        }
    }
}

float PalaceRoom::AngleFor(RoomMark::Facing facing, Vec2i cell) const {
    switch (facing) {
        case RoomMark::Facing::east: return 0;
        case RoomMark::Facing::north: return 90;
        case RoomMark::Facing::random: return RandomAngle();
        case RoomMark::Facing::fromWall: break;
    }
    // Any cell outside the plan counts as wall. A mark with no wall beside it falls back to angle
    // 0.
    return FacingAwayFromWall(cell, [&](Vec2i beside) { return !plan.IsInRoom(beside); }).value_or(0);
}

void PalaceRoom::Validate() const {
    const FloorRoom shape = plan.PlacedAt({});
    for (const RoomSide side : kRoomSides) {
        if (!plan.HasDoor(side)) continue;
        // Corridors avoid a door in the first cell of a side.
        if (plan.Door(side) == 0) throw DataError("a door lies in the first cell of its side");
        // RingCell gives the cell outside the wall line, so one step back leads inside. In a room
        // 4 high, a north door at 2 has ring cell (2, 4) and inner cell (2, 3).
        const Vec2i inside = shape.RingCell(side, plan.Door(side)) - Outward(side);
        // A breakable cell behind the door is refused as well, because the door must work even
        // when the hidden zone is used.
        if (!plan.IsInRoom(inside) || GetHiddenZoneTile(inside.x, inside.y) != CellType::floor)
            throw DataError("a door leads into a wall");
    }
    for (const CustomTile& entry : plan.customOverlayTiles) {
        // Reported here because TryGetOverlayTile would just treat a bad index as no tile.
        if (!HasIndex(overlayTiles, entry.z)) throw DataError(Format("there is no overlay tile {0}", entry.z));
    }
}

}  // namespace gloam
