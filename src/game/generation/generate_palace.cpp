/*
 * Lays copies of template rooms into the cell map, then paints the floor and furnishes it, all
 * within one call. GenerateRooms places the first room near the middle and has
 * TryGenerateNeighbour extend rooms drawn from those already placed, until there are enough of
 * them or too many passes have failed. Attach links the two rooms and opens the passage between
 * them. The `rooms` list and tempPalaceRooms grow together in PlaceRoom. Generate picks the start
 * and the stairs before it paints, so a layout without them is given up early.
 */
#include "game/generation/generate_palace.h"

#include "game/generation/generation_manager.h"
#include "game/generation/palace_room.h"
#include "game/generation/placement.h"
#include "game/world_objects/uo_door.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

constexpr int kMargin = 8;
constexpr int kMostFailures = 150;
constexpr int kPasses = 15;
constexpr float kTakeChance = 0.1f;
constexpr int kRoomsWithClosedDoors = 5;
constexpr float kLaterDoorClosedChance = 0.3f;
constexpr int kCrowded = 6;
constexpr RoomSide kSideOrder[] = {RoomSide::n, RoomSide::e, RoomSide::s, RoomSide::w};

// The door lies in the wall ring, just outside the room: with x1 = 10, y2 = 26 and a north door at
// offset 3 it is (13, 26).
Vec2i DoorCell(const FloorRoom& room, const RoomPlan& plan, RoomSide side) {
    return room.RingCell(side, plan.Door(side));
}

// Has to wait until the whole layout stands, since a later Attach can still give an earlier copy a
// neighbour. A side without one keeps its objects.
void ClearDoorways(PalaceRoom& copy) {
    for (const RoomSide side : kSideOrder) {
        if (!copy.useDirectionDisabling || !copy.Neighbour(side)) continue;
        for (const Ref<SceneObject>& object : copy.DisabledByDoor(side)) object->SetActive(false);
    }
}

}  // namespace

REFLECT(GeneratePalace, Generation) {
    FIELDS(palaceRooms, doorPrefab, debug);
}

void GeneratePalace::Generate() {
    Resize(GenerManager->Size() + Vec2i{kMargin, kMargin});
    floor.emplace(sizeX, sizeY);
    GenerateRooms();
    const Ends ends = ChooseEnds();
    if (!ends.stairs) return RestartGeneration();

    Map().NormalizeMap(allWallsDestroyable);
    BuildFloor(Map(), false);
    BuildDecorations(false);
    for (const Ref<PalaceRoom>& copy : tempPalaceRooms) {
        ClearDoorways(*copy);
        copy->Furnish(roomLegend);
    }
    CreateCharacter((ends.start->room.Corner() + ends.start->plan.StartPosition).ToVec2());
    stairsOnThisFloor =
        Instantiate(stairs, (ends.stairs->room.Corner() + ends.stairs->plan.StairsPosition).ToVec2(), 0, Owner());
    if (debug) ShowRoomList();
    GenerManager->WasGenerated = true;
    StartDelayUpdateSoftShadows();
}

void GeneratePalace::GenerateRooms() {
    tempPalaceRooms.clear();
    // The count is read only between passes, and one pass may add a room on several sides, so the
    // floor can end with a few more than roomsCount.
    for (int failures = 0; Count(rooms) < GenerManager->roomsCount && failures < kMostFailures;) {
        // The source is drawn first, among the rooms placed so far; before the first there is none to draw.
        int sourceIndex = tempPalaceRooms.empty() ? 0 : Random::Index(tempPalaceRooms);
        if (rooms.empty()) {
            // Like every authored list, one of a single template is taken without a draw.
            const Ref<PalaceRoom> first = palaceRooms.at(Count(palaceRooms) > 1 ? Random::Index(palaceRooms) : 0);
            const int dx = Random::Range(-5, 5);
            const int dy = Random::Range(-5, 5);
            PlaceRoom(first, {sizeX / 2 - dx, sizeY / 2 - dy});
            sourceIndex = 0;
        }
        // This refers to the room itself and not to the list's element, so it stays valid while
        // PlaceRoom grows tempPalaceRooms.
        PalaceRoom& source = *tempPalaceRooms[sourceIndex];
        bool success = false;
        for (const direction side : kSideOrder) {
            if (source.plan.HasDoor(side) && !source.Neighbour(side)) success = TryGenerateNeighbour(source, side);
        }
        if (debug)
            Log::Info("rooms count: {0}(max: {1}), fails: {2}", Count(rooms), GenerManager->roomsCount, failures);
        if (!success) ++failures;
    }
}

bool GeneratePalace::TryGenerateNeighbour(PalaceRoom& source, direction side) {
    // The second draw follows only a failed first: 0 has a chance of 0.3, 2 has 0.7 * 0.8 = 0.56,
    // and 3 has 0.14.
    const int gap = GenerManager->roomsOffset = Chance(0.3f) ? 0 : Chance(0.8f) ? 2 : 3;
    // Where the new room's own door must lie. With a gap of 0 both rooms share one door cell; with
    // 2 the passage is three cells long, both doors included.
    const Vec2i passageEnd = DoorCell(source.room, source.plan, side) + Outward(side) * gap;
    // Goes round the templates in order, fifteen times and one attempt more. A fitting one is
    // taken only one time in ten, which keeps the head of the list from winning whenever it fits.
    for (int attempt = 0; attempt <= kPasses * Count(palaceRooms); ++attempt) {
        const Ref<PalaceRoom> kind = palaceRooms[attempt % Count(palaceRooms)];
        const RoomPlan& plan = kind->plan;
        // The door cell of the plan laid at the origin is its distance from the corner. For a
        // passage east that ends at (20, 12) and a west door at offset 3, that is (-1, 3), and the
        // corner is (21, 9).
        const Vec2i corner = passageEnd - DoorCell(plan.PlacedAt({}), plan, Opposite(side));
        if (debug) Log::Info("try connect {0} with {1}...", source.Owner()->Name(), kind->Owner()->Name());
        if (Fits(source, plan, corner, side) && Chance(kTakeChance)) {
            if (debug) Log::Info("Is {0}:{1} a floor?.", corner.x + plan.sizeX, corner.y + plan.sizeY);
            Attach(source, kind, corner, side);
            return true;
        }
        if (debug) Log::Info("Connecting {0} with {1} was failed.", source.Owner()->Name(), kind->Owner()->Name());
    }
    return false;
}

bool GeneratePalace::Fits(const PalaceRoom& source, const RoomPlan& plan, Vec2i corner, direction side) const {
    if (side == direction::e && source.room.x2 + plan.sizeX >= sizeX - 1) return false;
    if (side == direction::s && source.room.y2 + plan.sizeY >= sizeY - 1) return false;
    return plan.HasDoor(Opposite(side)) && !Map().CheckFieldFloor(corner.x, corner.y, plan.sizeX, plan.sizeY, 1);
}

void GeneratePalace::Attach(PalaceRoom& source, Ref<PalaceRoom> kind, Vec2i corner, direction side) {
    // Counted before PlaceRoom adds the new room: the second to the fifth see 1 to 4 and get 1,
    // while the sixth sees 5 and gets 0.3.
    const float chanceToClosed = Count(rooms) < kRoomsWithClosedDoors ? 1 : kLaterDoorClosedChance;
    const Ref<PalaceRoom> copy = PlaceRoom(kind, corner);
    // The link is kept in both rooms, because GenerateRooms takes a door without a neighbour as
    // free to build on.
    source.Neighbour(side) = copy;
    copy->Neighbour(Opposite(side)) = &source;
    CreateDoor(DoorCell(source.room, source.plan, side), DoorCell(copy->room, copy->plan, Opposite(side)),
               chanceToClosed, RunsAlongX(side));
}

Ref<PalaceRoom> GeneratePalace::PlaceRoom(Ref<PalaceRoom> kind, Vec2i corner) {
    const Room& room = rooms.emplace_back(kind->plan.PlacedAt(corner));
    // Marked at once, since Fits checks the next candidates against these cells.
    Map().FillArea(room.x1, room.Width(), room.y1, room.Height(), c::TileTypes::floor);
    const Ref<PalaceRoom> copy = tempPalaceRooms.emplace_back(Instantiate(kind, room.Middle(), 0, Owner()));
    copy->room = room;
    return copy;
}

// Once the palace is crowded, some passages go without a door.
void GeneratePalace::CreateDoor(Vec2i start, Vec2i end, float chanceToClosed, bool horizontal) {
    Log::Info("horizontal: {0}, start: ({1}, {2}), end: ({3}, {4})", horizontal, start.x, start.y, end.x, end.y);
    // The two door cells lie on one line, so this opens a strip one cell wide. It stays open even
    // when no door is hung in it.
    CellRange().Including(start).Including(end).ForEach([&](Vec2i cell) { Map().SetTile(cell, c::TileTypes::floor); });
    const auto isWanted = [&](float chance) { return Count(rooms) < kCrowded || Chance(chance); };
    const auto hang = [&](Vec2i cell) {
        if (!doorPrefab) return;
        const Ref<UO_Door> door =
            Instantiate(doorPrefab, cell.ToVec2(), horizontal ? -90 : 0, Owner())->GetComponentInChildren<UO_Door>();
        door->needKey = false;
        if (Random::Value() > chanceToClosed) door->OnUse();
    };
    // A passage of several cells may have a door at either end or at both; otherwise at most one
    // hangs in the middle, so from (10, 5) to (13, 5) it is at (11, 5). A shared door cell always
    // takes the second branch.
    if (start != end && Chance(0.4f)) {
        if (isWanted(0.7f)) hang(start);
        if (Chance(0.4f)) hang(end);
    } else if (isWanted(0.8f)) {
        hang({(start.x + end.x) / 2, (start.y + end.y) / 2});
    }
}

GeneratePalace::Ends GeneratePalace::ChooseEnds() const {
    const auto start = std::ranges::find_if(tempPalaceRooms, [](Ref<PalaceRoom> copy) { return copy->CanStart(); });
    if (start == tempPalaceRooms.end()) return {};
    Ends ends{*start, {}};
    float best = 0;
    // Looks for the farthest room that can hold the stairs. The first room placed is left out even
    // when the start is another one. The start itself is at distance 0, which never beats `best`,
    // so it cannot hold the stairs too; stairs stays empty when no room qualifies.
    for (const Ref<PalaceRoom>& copy : std::span(tempPalaceRooms).subspan(1)) {
        const float distance = Distance(copy->room.Center(), ends.start->room.Center());
        if (!copy->CanHoldStairs() || distance <= best) continue;
        ends.stairs = copy;
        best = distance;
    }
    return ends;
}

void GeneratePalace::ShowRoomList() const {
    std::string lines;
    for (int i = 0; const Room& room : rooms) {
        lines += Format("rooms [{0}] (x1: {1}, width: {2}, y1: {3}, height: {4}\n", i++, room.x1, room.Width(), room.y1,
                        room.Height());
    }
    Instantiate(Content::Template("palace_room_list"))->GetComponentInChildren<Label>()->SetText(lines);
}

}  // namespace gloam
