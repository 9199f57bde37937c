/*
 * Draws the plan of a floor made of rooms. The size is settled first, then rooms are stamped into
 * the map until there are enough or too many attempts have failed, and then they are joined. A
 * failed layout is thrown away and drawn again, and after the last attempt plain rooms alone are
 * used. Hand-made rooms also claim their cells and may carry a hidden zone. Finishing the floor is
 * a separate step, for when the rooms know their neighbours.
 */
#include "game/generation/generation.h"

#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/generation/generation_manager.h"
#include "game/generation/palace_room.h"
#include "game/generation/placement.h"
#include "game/world/tower_mod.h"

namespace gloam {
namespace {

using Mod = TowerMod::ModTypes;

struct DepthBand {
    int from, extraCells, extraRooms;
};
// Deepest first, because the search takes the first band that fits: depth 30 skips the 50 band and
// gets 8 cells and 10 rooms.
constexpr DepthBand kDepthBands[] = {{50, 12, 15}, {25, 8, 10}, {10, 4, 5}};

constexpr int kMargin = 6;
constexpr int kLayoutAttempts = 300;
constexpr int kStoryRoomPositions = 102;
constexpr int kFirstRoomCell = 4;
constexpr int kSmallestSide = 4;
constexpr float kSecretRoomChance = 0.45f;
// Every layout raises the monster budget anew; a floor holds far fewer monsters than this, and what is added to the
// budget later cannot overflow it.
constexpr int kMostMonsterBudget = 1 << 20;

int Scaled(int value, float factor) {
    return TruncateToInt(value * factor);
}

// A second draw caps the first, which makes long sides rarer. A floor side of 60 gives a first
// draw between 4 and 10.
int DrawRoomSide(int floorSide) {
    const int side = Random::Range(kSmallestSide, floorSide / 6);
    return std::min(side, Random::Range(6, 10));
}

}  // namespace

// Corridors between hand-made rooms often fail to join them all; plain rooms always can be. Every layout raises the
// room count and the monster budget anew, so a floor that took several layouts asks for more.
void Generation::GenerateWalls() {
    for (int attempt = 0; attempt < kLayoutAttempts; ++attempt) {
        SizeForRooms();
        // A floor whose map is already given needs its size but no new layout.
        if (WasGetBoolMap) return;
        if (TryLayout(!AllManualRooms.empty())) return;
    }
    // From here on StoryRooms returns null, so the last layout consists of plain rooms only.
    storyRoomsDropped_ = true;
    SizeForRooms();
    TryLayout(false);
}

void Generation::SizeForRooms() {
    GenerationManager& settings = *GenerManager;
    Vec2i size = settings.Size() + Vec2i{kMargin, kMargin};
    const auto band = std::ranges::find_if(kDepthBands, [&](DepthBand b) { return CurrentDeep() >= b.from; });
    if (band != std::end(kDepthBands)) {
        size += {band->extraCells, band->extraCells};
        settings.roomsCount += band->extraRooms;
    }
    const bool big = TowerMod::isActive(Mod::LocationsBig);
    // If both size mods are active, the smaller growth applies. A 40-cell side at depth 30 becomes
    // 46, then 54, then 67 after a growth of 1.25.
    if (big || TowerMod::isActive(Mod::LocationsGiant)) {
        const float growth = big ? 1.25f : 1.5f;
        size = {Scaled(size.x, growth), Scaled(size.y, growth)};
        settings.maxMobsDefault = Scaled(settings.maxMobsDefault, big ? 1.15f : 1.3f);
    }
    // The cap is applied before the 15 is added, so the sum cannot overflow, and again afterwards.
    // A budget of 42 becomes 58 + 15 = 73.
    if (TowerMod::isActive(Mod::MobsMany))
        settings.maxMobsDefault = std::min(Scaled(settings.maxMobsDefault, 1.4f), kMostMonsterBudget) + 15;
    settings.maxMobsDefault = std::min(settings.maxMobsDefault, kMostMonsterBudget);
    Resize(size);
}

bool Generation::TryLayout(bool withManualRooms) {
    ForgetLayout();
    floor.emplace(sizeX, sizeY);
    // A hand-made room used by a layout that failed stays used, until none is left.
    if (!withManualRooms) {
        manualRoomsLeft_.clear();
    } else if (manualRoomsLeft_.empty()) {
        manualRoomsLeft_ = AllManualRooms;
    }
    // Ends at the wanted room count or after `failsMax` failures, so a crowded floor may have
    // fewer rooms than asked for.
    for (int failures = 0; Count(rooms) < GenerManager->roomsCount && failures < GenerManager->failsMax;) {
        if (!GenerateRoom()) ++failures;
    }
    if (rooms.empty()) return false;
    if (!withManualRooms) {
        GenerateCorridors();
        return true;
    }
    if (!JoinRooms()) return false;
    // Secret rooms are for offline games, on 45% of layouts. Once one is rolled, failing to add it
    // fails the whole layout and the caller draws another.
    return GameManager::isConnected() || !Chance(kSecretRoomChance) || TryAddSecretRoom();
}

void Generation::FinilizeFloor() {
    CheckDeadEnds();
    Map().NormalizeMap(allWallsDestroyable);
    BuildFloor(Map(), true);
}

Vec2i Generation::DrawRoomCorner() const {
    // On a floor 80 wide, corners stay at or below 60, leaving a quarter of the width for the room
    // itself.
    const int least = GenerManager->roomsOffset + kFirstRoomCell;
    return {Random::Range(least, sizeX - sizeX / 4), Random::Range(least, sizeY - sizeY / 4)};
}

// With story rooms, the start room comes first and the finish room next, before other rooms can
// use up the space. False counts as one failure in TryLayout.
bool Generation::GenerateRoom() {
    const Vec2i corner = DrawRoomCorner();
    if (const StoryModeRooms* story = StoryRooms()) {
        if (rooms.empty() && story->startRoom_firstVisit) return PlaceStoryRoom(story->startRoom_firstVisit, corner);
        // The first room is the heroes', so the way out cannot be it.
        if (!rooms.empty() && customExitRoomIndex == -1 && story->finishRoom_firstVisit) {
            if (!PlaceStoryRoom(story->finishRoom_firstVisit, corner)) return false;
            customExitRoomIndex = Count(rooms) - 1;
            return true;
        }
    }
    // The first room is never taken from the hand-made list.
    const bool handMade = !rooms.empty() && !manualRoomsLeft_.empty() && Chance(changeOfManualRoom);
    return handMade ? PlaceManualRoom(corner) : PlacePlainRoom(corner);
}

const StoryModeRooms* Generation::StoryRooms() const {
    // Dungeon levels count from 1, so level 1 uses index 0. Levels beyond the list have no story
    // rooms.
    const int index = GameManager::Instance->curDungLvl - 1;
    const bool apply = enableStoryRooms && !storyRoomsDropped_ && FileBasedPrefs::GetInt("Endless") == 0;
    return apply && HasIndex(storyModRooms, index) ? &storyModRooms[index] : nullptr;
}

bool Generation::PlaceStoryRoom(Ref<PalaceRoom> source, Vec2i corner) {
    // The first try uses the given corner and later ones draw a new corner. Giving up drops story
    // rooms for the layouts that follow as well, so generation can go on without them.
    for (int position = 0; position < kStoryRoomPositions; ++position, corner = DrawRoomCorner()) {
        if (!HasSpaceFor(source->plan.PlacedAt(corner), GenerManager->roomsOffset + 1)) continue;
        BuildManualRoom(source, corner);
        return true;
    }
    Log::Error("CAN'T CREATE STORY ROOM (START)");
    storyRoomsDropped_ = true;
    return false;
}

bool Generation::PlaceManualRoom(Vec2i corner) {
    bool once = false;
    int index = 0;
    const Ref<PalaceRoom> source = ManualRoomChances::GetRandomItem(manualRoomsLeft_, once, index);
    // Rooms with a hidden zone are refused in connected games.
    if (!source || (source->hiddenZone() && GameManager::isConnected())) return false;
    if (!HasSpaceFor(source->plan.PlacedAt(corner), GenerManager->roomsOffset + 1)) return false;
    BuildManualRoom(source, corner);
    UseUp(manualRoomsLeft_, source, once);
    return true;
}

// `source` must be in the list, because the search result goes straight to erase.
void Generation::UseUp(std::vector<ManualRoomChances>& list, Ref<PalaceRoom> source, bool oncePerFloor) const {
    if (oncePerFloor || allManualRoomsUnique)
        list.erase(std::ranges::find(list, source, &ManualRoomChances::ManualRoom));
}

bool Generation::PlacePlainRoom(Vec2i corner) {
    // Drawn in a statement of its own, so the width always takes its random numbers before the
    // height.
    const int width = DrawRoomSide(sizeX);
    const Room room(corner.x, width, corner.y, DrawRoomSide(sizeY));
    if (!HasSpaceFor(room, GenerManager->roomsOffset)) return false;
    Map().FillArea(room.x1, room.Width(), room.y1, room.Height(), CellType::floor);
    rooms.push_back(room);
    return true;
}

// Only the right and upper edges are tested. The other two rely on DrawRoomCorner, which starts at
// least 4 cells beyond the offset, while margins here exceed it by 1 at most.
bool Generation::HasSpaceFor(const Room& room, int margin) const {
    if (room.x2 + margin >= sizeX || room.y2 + margin >= sizeY) return false;
    // Types above `wall` in the enum count as taken, so the order of CellType matters here.
    return !AnyCell(room.Cells().Grown(margin), [&](Vec2i cell) { return Map().GetTile(cell) > CellType::wall; });
}

// A hidden zone that is not rolled is cut out of the room; one that is rolled is walled in with weak wall.
void Generation::BuildManualRoom(Ref<PalaceRoom> source, Vec2i corner) {
    const bool hidden = source->hiddenZone() && Chance(source->hiddenZoneChance);
    const CellRange cells = source->plan.Cells();
    cells.ForEach([&](Vec2i local) {
        if (!source->plan.IsInRoom(local)) return;
        if (source->GetHiddenZoneTile(local.x, local.y) == CellType::floor) {
            Map().SetTile(corner + local, CellType::floor);
        } else if (!hidden) {
            Map().SetTile(corner + local, CellType::empty);
        }
        // Claimed at once, so random containers and usable wall objects stay out of a designed
        // room.
        Occupy(corner + local);
    });
    Room& room = rooms.emplace_back(source->plan.PlacedAt(corner));
    room.manualRoom = source;
    source->room = room;
    room.hasHiddenZone = hidden;
    if (!hidden) return;

    // Shares the room's corner, by which SettleHiddenZone later finds it.
    RoomSecret& zone = secretRoomsArray.emplace_back(room.x1, room.Width(), room.y1, room.Height());
    zone.manualRoom = source;
    // Runs after the room is stamped. Hidden and weak cells are written to the map and kept in two
    // separate lists of the zone.
    cells.ForEach([&](Vec2i local) {
        const CellType type = source->GetHiddenZoneTile(local.x, local.y);
        if (type != CellType::hidden && type != CellType::destr) return;
        Map().SetTile(corner + local, type);
        (type == CellType::hidden ? zone.secretTiles : zone.secretTilesCorridor).push_back(corner + local);
    });
}

// The test reaches one cell past the wall ring on the upper and right sides.
const Generation::Room* Generation::TileFromRoom(int x, int y) const {
    const auto found = std::ranges::find_if(rooms, [&](const Room& room) {
        return x >= room.x1 - 1 && x <= room.x2 + 1 && y >= room.y1 - 1 && y <= room.y2 + 1;
    });
    // Points into `rooms`, so it must not be kept while rooms are still being added.
    return found == rooms.end() ? nullptr : &*found;
}

// Needs `neighbourDirections` to be filled. A room counts as a dead end when it has exactly one
// neighbour.
void Generation::CheckDeadEnds() {
    for (const Room& room : rooms) {
        if (!room.manualRoom || !room.manualRoom->chestIfDeadEnd || room.neighbourDirections.size() != 1) continue;
        const RoomPlan& plan = room.manualRoom->plan;
        const direction used = room.neighbourDirections.front();
        // CreateChestFromWall is given the side opposite the unused door. With the way in at n and
        // a door at s, it gets n; if the only other door is at e, it gets w. The door facing the
        // entrance is preferred.
        if (plan.HasDoor(Opposite(used))) {
            CreateChestFromWall(room, used);
            continue;
        }
        std::vector<direction> freeDoors;
        for (const direction side : {direction::n, direction::e, direction::s, direction::w}) {
            if (side != used && plan.HasDoor(side)) freeDoors.push_back(side);
        }
        if (freeDoors.empty()) return;
        CreateChestFromWall(room, Opposite(PickOne(freeDoors)));
    }
}

}  // namespace gloam
