/*
 * Joins the rooms by corridors, which are walked first and opened later. Each pass of JoinRooms
 * sends a walk from rooms without a neighbour to the nearest suitable room; the paths are kept in
 * corridors_ and the successful joins in joinedRooms_. Only when the joins connect all rooms are
 * the paths written into the floor, which must then be in one piece. Secret corridors use the same
 * walker with stricter rules, and CreateCorridor is a plain alternative that digs straight through
 * the cells at once.
 */
#include "game/generation/generation.h"

#include "game/generation/palace_room.h"
#include "game/generation/placement.h"

namespace gloam {
namespace {

using enum RoomSide;

// The 36th cell of a walk makes it too long. The target mouth and the repeated last cell are not
// counted.
constexpr int kMostSteps = 35;
constexpr int kCorridorPasses = 21;
// The order settles ties, since a later step wins only if it is strictly nearer. From (0, 0)
// towards (3, 3), the steps to (0, 1) and (1, 0) both leave a squared distance of 13, so the walk
// goes to (0, 1).
constexpr Vec2i kStepOrder[] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
// By the side that is wanted: the order in which a hand-made room's doors stand in for it.
constexpr RoomSide kDoorPreference[4][4] = {{w, n, s, e}, {n, w, e, s}, {e, n, s, w}, {s, w, e, n}};

// The cell outside a room where a corridor meets it.
Vec2i DrawMouth(const FloorRoom& room, RoomSide side) {
    if (room.manualRoom) return room.RingCell(side, room.manualRoom->plan.Door(side));
    // The offset starts at 1, which keeps the mouth off the first corner of the side.
    return room.RingCell(side, Random::Range(1, (RunsAlongX(side) ? room.Width() : room.Height()) - 2));
}

}  // namespace

// Steps from one room's mouth towards another's, always to the nearest cell that it may enter.
class Generation::CorridorWalker {
public:
    std::vector<Vec2i> path;
    // This must stay declared before target_, which is initialised from it. It is also kept
    // because asking for the direction again could give another side on a tie.
    const direction arrivalSide;

    CorridorWalker(const Generation& generator, const Room& from, const Room& to, direction side)
        : arrivalSide(GetDirectionToRoom(to, from)),
          generator_(generator),
          start_(DrawMouth(from, side)),
          target_(DrawMouth(to, arrivalSide)) {}

    // It keeps out of the cells that are `barred`, and gives up in one that `betrays` it.
    Walk Run(auto&& barred, auto&& betrays) {
        // Two rooms can share one mouth cell. The path then stays empty and the walk does not
        // count as a join.
        if (start_ == target_) return Walk::stuck;
        for (Vec2i cell = start_;;) {
            path.push_back(cell);
            if (betrays(cell)) return Walk::abandoned;
            if (Count(path) > kMostSteps) return Walk::tooLong;
            // The walk stops beside the mouth, so the mouth itself is never tested against the
            // barred cells or the rooms.
            if (Contains(kStepOrder, target_ - cell)) {
                // The mouth, and then the cell before it once more: the way closes back on its last step.
                path.push_back(target_);
                path.push_back(cell);
                return Walk::arrived;
            }
            const std::optional<Vec2i> next = NextAfter(cell, barred);
            if (!next) return Walk::stuck;
            cell = *next;
        }
    }

private:
    std::optional<Vec2i> NextAfter(Vec2i cell, auto&& barred) const {
        const auto remaining = [&](Vec2i from) { return SqrDistance(from.ToVec2(), target_.ToVec2()); };
        std::optional<Vec2i> best;
        for (const Vec2i step : kStepOrder) {
            const Vec2i next = cell + step;
            if (best && remaining(next) >= remaining(*best)) continue;
            // A step may lead away from the target if nothing nearer is allowed. Refusing cells
            // already on the path keeps such detours from going in circles.
            if (SparesRooms(next) && !Contains(path, next) && !barred(next)) best = next;
        }
        return best;
    }

    bool SparesRooms(Vec2i cell) const {
        const Room* room = generator_.TileFromRoom(cell.x, cell.y);
        if (!room) return true;
        // Beside a hand-made room only empty cells may be used, so a corridor cannot cut through
        // its walls or contents. A plain room without a hidden zone may be crossed.
        if (room->manualRoom && generator_.Map().GetTile(cell) != CellType::empty) return false;
        return !room->hasHiddenZone || !generator_.CheckNearestHidden(cell.x, cell.y);
    }

    const Generation& generator_;
    const Vec2i start_;
    const Vec2i target_;
};

// A room that found no one to lead to tries again in the next pass, where a tie between two sides may fall the
// other way. The joins are tested before each pass, so the last pass is never tested.
bool Generation::JoinRooms() {
    Map().NormalizeMap(allWallsDestroyable);
    for (int pass = 0; pass < kCorridorPasses; ++pass) {
        // A single room is connected from the start and gets no corridor.
        if (IsConnected()) {
            for (const std::vector<Vec2i>& corridor : corridors_) {
                // A walk that arrived has at least three cells. A shorter one got stuck at once
                // and would open a lone cell.
                if (corridor.size() < 2) continue;
                for (const Vec2i cell : corridor) Map().SetTile(cell, CellType::floor);
            }
            return Map().IsInOnePiece();
        }
        if (!GenerateCorridorsCoroutine()) return false;
    }
    return false;
}

bool Generation::GenerateCorridorsCoroutine() {
    for (int from = 0; from < Count(rooms); ++from) {
        if (rooms[from].neighbour) continue;
        direction side = w;
        const int to = GetNearest(rooms[from], side);
        if (to < 0) continue;
        // Set before the walk and kept even if it gets stuck, so this room starts no second one.
        // It also stops the other room from choosing this one in return. The pointer relies on
        // rooms being a deque, where adding at the ends moves no element.
        rooms[from].neighbour = &rooms[to];
        if (BuildCorridorFunction(from, to, side) == Walk::tooLong) return false;
    }
    return true;
}

Generation::Walk Generation::BuildCorridorFunction(int from, int to, direction side) {
    const auto never = [](Vec2i) { return false; };
    CorridorWalker walker(*this, rooms[from], rooms[to], side);
    const Walk walk = walker.Run(never, never);
    corridors_.push_back(std::move(walker.path));
    // Only an arrival counts as a join, though the path and the sides are recorded for other
    // outcomes too.
    if (walk == Walk::arrived) joinedRooms_.emplace_back(from, to);
    rooms[from].AddDirection(side);
    rooms[to].AddDirection(walker.arrivalSide);
    return walk;
}

Generation::Walk Generation::BuildSecretCorridorTo(RoomSecret& secret, const Room& target, direction side) {
    const auto barred = [&](Vec2i cell) {
        // Of the ordinary corridors, only the one laid last is barred here.
        return Contains(secret.secretTiles, cell) || (!corridors_.empty() && Contains(corridors_.back(), cell));
    };
    const auto betrays = [&](Vec2i cell) {
        return AnyCell(BlockAround(cell), [&](Vec2i near) {
            // The target and the ring around it are exempt, since the corridor has to end there.
            // Floor near the path anywhere else would lay the secret open, so the walk is given
            // up.
            if (target.Cells().Grown(1).Contains(near)) return false;
            return Map().IsFloor(near) || (target.hasHiddenZone && Map().GetTile(near) > CellType::floor);
        });
    };
    CorridorWalker walker(*this, secret, target, side);
    const Walk walk = walker.Run(barred, betrays);
    secret.secretTilesCorridor = walker.path;
    // The path goes to the end of the list because DestroyTile takes the first entry for a cell of
    // the room itself.
    secret.secretTiles.insert(secret.secretTiles.end(), walker.path.begin(), walker.path.end());
    return walk;
}

int Generation::GetNearest(const Room& room, direction& side) const {
    int nearest = -1;
    float best = kInfinity;
    for (int i = 0; i < Count(rooms); ++i) {
        const Room& other = rooms[i];
        const float distance = SqrDistance(room.Center(), other.Center());
        // The comparison is strict, so of two equally distant rooms the one with the lower index
        // wins. If none qualifies, the result is -1 and the side is left as it was.
        if (&other == &room || other.neighbour == &room || distance >= best) continue;
        const direction towards = GetDirectionToRoom(room, other);
        if (room.manualRoom && !room.manualRoom->plan.HasDoor(towards)) continue;
        nearest = i;
        best = distance;
        side = towards;
    }
    return nearest;
}

RoomSide Generation::GetDirectionToRoom(const Room& a, const Room& b) {
    const Vec2 way = b.Center() - a.Center();
    // A way of (4, -2) is mainly horizontal and gives e. For (3, -3) a coin decides between e and
    // s, so repeated calls may differ.
    const bool horizontal = std::abs(way.x) == std::abs(way.y) ? Chance(0.5f) : std::abs(way.x) > std::abs(way.y);
    const RoomSide facing = horizontal ? (way.x < 0 ? w : e) : (way.y < 0 ? s : n);
    if (!a.manualRoom) return facing;
    // Each row begins with the wanted side itself. A room that wants e but has no door there tries
    // n, then s, then w.
    for (const RoomSide side : kDoorPreference[static_cast<int>(facing)]) {
        if (a.manualRoom->plan.Door(side) > 0) return side;
    }
    // Without any door the wanted side is returned all the same, which is why GetNearest tests
    // HasDoor afterwards.
    return facing;
}

bool Generation::IsConnected() const {
    std::vector<int> reached{0};
    // The list grows while it is read, hence the index. With three rooms and the joins (0, 1) and
    // (2, 1), room 0 reaches 1, which reaches 2, and all three are found.
    for (size_t next = 0; next < reached.size(); ++next) {
        for (const auto& [a, b] : joinedRooms_) {
            if (a == reached[next] && !Contains(reached, b)) reached.push_back(b);
            if (b == reached[next] && !Contains(reached, a)) reached.push_back(a);
        }
    }
    return reached.size() == rooms.size();
}

void Generation::GenerateCorridors() {
    for (Room& room : rooms) {
        if (room.neighbour) continue;
        // Only the first room of a pair gets its neighbour set, so the second goes on to the next
        // free one. Rooms 0, 1 and 2 thus form the chain 0-1, 1-2, and the last finds no partner.
        const auto other = std::ranges::find_if(rooms, [&](const Room& r) { return &r != &room && !r.neighbour; });
        if (other != rooms.end()) CreateCorridor(room, *other);
    }
}

void Generation::CreateCorridor(Room& a, const Room& b) {
    Vec2i cell = a.CenterCell();
    const Vec2i target = b.CenterCell();
    // The way runs along x first and then along y: from (2, 2) to (5, 4) it turns at (5, 2). Cells
    // that are not empty keep their type.
    for (const auto axis : {&Vec2i::x, &Vec2i::y}) {
        while (cell.*axis != target.*axis) {
            cell.*axis += cell.*axis < target.*axis ? 1 : -1;
            if (Map().GetTile(cell) == CellType::empty) Map().SetTile(cell, CellType::floor);
        }
    }
    a.neighbour = &b;
}

}  // namespace gloam
