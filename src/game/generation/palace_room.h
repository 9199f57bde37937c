// A hand-made room: the template's plan and settings, with its further contents as children around its middle.
// A copy furnishes itself from the marks of its plan, so that one plan serves every location.
#pragma once

#include "game/generation/generation_records.h"
#include "game/generation/room_plan.h"

namespace gloam {

class DV_Tile_Asset;

class PalaceRoom : public Component {
public:
    enum class SecretTypes { empty, chest, monsters, altars };
    using Objects = std::vector<Ref<SceneObject>>;

    RoomPlan plan;
    RoomLegend legend;  // Marks that it lacks are looked up in the generator's.
    bool secretRoom = false;
    SecretTypes _secretType = SecretTypes::empty;
    bool autoAddEnemies = false;
    // Whether heroes may start here and the stairs may stand here, where the plan marks their cells.
    bool canBeStartRoom = true;
    bool canBeStairsRoom = true;
    std::vector<WeightedRandom_Template> ObjectsWithChance;  // Each is kept with `value` percent.

    // What changes on a side that gets a corridor.
    bool useDirectionDisabling = false;
    bool useDirectionEnabling = false;
    Objects disable_IfDoorNorth, disable_IfDoorEst, disable_IfDoorSouth, disable_IfDoorWest;
    Objects enable_IfDoorNorth, enable_IfDoorEst, enable_IfDoorSouth, enable_IfDoorWest;
    Ref<SceneObject> chestIfDeadEnd;  // Set into an unused door.
    bool deadEndWideMod = false;

    std::vector<Shared<DV_Tile_Asset>> overlayTiles;
    bool overlayRandomFill = false;  // One of them covers the room in patches.
    bool roomOverlayInclude_walls = false;
    bool roomOverlayInclude_corridors = false;
    float roomOverlayInclude_fillChance = 1;

    float hiddenZoneChance = 0.4f;
    Ref<SceneObject> hiddenZoneGo;

    // Where it was placed: a copy in a palace, or a template in the floor it was last laid into.
    FloorRoom room;
    std::array<Ref<PalaceRoom>, 4> neighbours;

    // A room that allows them but marks no cell for them inside holds neither.
    bool CanStart() const { return canBeStartRoom && plan.Cells().Contains(plan.StartPosition); }
    bool CanHoldStairs() const { return canBeStairsRoom && plan.Cells().Contains(plan.StairsPosition); }
    bool hiddenZone() const { return !plan.hiddenZone_topOverlay.empty(); }
    Ref<PalaceRoom>& Neighbour(RoomSide side) { return neighbours[static_cast<int>(side)]; }
    const Objects& DisabledByDoor(RoomSide side) const;
    const Objects& EnabledByDoor(RoomSide side) const;

    // What a cell of the plan becomes when the hidden zone is used.
    c::TileTypes GetHiddenZoneTile(int x, int y) const;
    bool TryGetOverlayTile(int x, int y, Shared<DV_Tile_Asset>& tile) const;
    // A bare room of the same size, place, doors and neighbours, on an object of its own.
    Ref<PalaceRoom> CreateCopy() const;
    bool Equals(const PalaceRoom& other) const;

    // Places what the marks stand for.
    void Furnish(const RoomLegend& shared);
    void Validate() const override;

private:
    float AngleFor(RoomMark::Facing facing, Vec2i cell) const;
};

// Groups a set of room templates by size, for whoever authors them.
class PalaceRoomsCreator : public Component {
public:
    std::string prefix;
    Ref<SceneObject> SmallRooms_3x5, SmallRooms_4x3, SmallRooms_4x4, SmallRooms_5x3, SmallRooms_5x4, SmallRooms_6x4;
    Ref<SceneObject> MiddleRooms6x7, MiddleRooms7x7, MiddleRooms7x9, MiddleRooms8x5, MiddleRooms8x6;
    Ref<SceneObject> LargeRooms7x11, LargeRooms9x9, Corridors;
    bool createChilds = false;
};

}  // namespace gloam
