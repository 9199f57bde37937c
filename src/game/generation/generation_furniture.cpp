/*
 * Furnishes rooms and supplies the placement helpers that the other generation steps share. A
 * plain room gets containers scattered over its free cells. A hand-made room is copied under a
 * holder object, then fitted to its doors, rolled for optional parts, furnished and searched for
 * inhabitants, before its cells are claimed and its floor overlay is drawn. Those steps build on
 * one another, so their order matters. Objects put down by the helpers are recorded in `placed_`.
 */
#include "game/generation/generation.h"

#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/coop/custom_network.h"
#include "game/core/game_manager.h"
#include "game/generation/dressing/random_variants.h"
#include "game/generation/palace_room.h"
#include "game/generation/placement.h"
#include "game/generation/tiles_database.h"
#include "game/world_objects/mob_floor_point.h"
#include "game/world_objects/random_mob.h"

namespace gloam {
namespace {

constexpr int kFreeCellDraws = 31;
constexpr float kContainerChance = 0.07f;
constexpr int kRichRoomPrice = 400;
constexpr int kRichestRoomPrice = 1200;
constexpr int kOverlayNoiseShift = 64;
constexpr float kPatchSize = 10;

// Below a price of 400 the tier is always 1. From 400 it is 1 or 2, half each. From 1200 the odds
// are 50% for tier 1, 37.5% for tier 2 and 12.5% for tier 3.
int RollTier(int roomPrice) {
    if (roomPrice < kRichRoomPrice || Chance(0.5f)) return 1;
    return roomPrice >= kRichestRoomPrice && !Chance(0.75f) ? 3 : 2;
}

// Disabling comes before enabling, so an object listed in both for one side ends up active. A side
// handled later can still overrule an earlier one.
void AdaptToDoors(const FloorRoom& room, const PalaceRoom& copy) {
    for (const RoomSide side : {RoomSide::n, RoomSide::s, RoomSide::w, RoomSide::e}) {
        if (!Contains(room.neighbourDirections, side)) continue;
        for (const Ref<SceneObject>& object : copy.DisabledByDoor(side)) object->SetActive(false);
        for (const Ref<SceneObject>& object : copy.EnabledByDoor(side)) object->SetActive(true);
    }
}

void RollOptionalObjects(const PalaceRoom& copy) {
    for (const auto& [item, percent, eachChild] : copy.ObjectsWithChance) {
        // A single inactive item is skipped, so an object that AdaptToDoors switched off is not
        // brought back by a lucky roll. With `eachChild`, children are rolled one by one even if
        // their parent is inactive.
        if (!item || !(eachChild || item->ActiveInHierarchy())) continue;
        for (const Ref<SceneObject>& object : eachChild ? item->Children() : std::vector{item})
            object->SetActive(Chance(percent / 100.f));
    }
}

// The room is a local copy, so its networked parts must have entities made in their place.
void ReplicateParts(const PalaceRoom& copy) {
    for (const Ref<Component>& part : copy.GetComponentsInChildren<Component>()) {
        // The field is looked up by name at run time, so a component needs no common base to take
        // part. It must be a bool, because the cast does not check its type.
        const Field* flag = part->GetClass().FindField("instantiateOnAwake");
        if (flag) *static_cast<bool*>(flag->In(part->Instance())) = true;
    }
    for (const Ref<AIController>& brain : copy.GetComponentsInChildren<AIController>()) brain->autoAddToGM = true;
}

}  // namespace

// A negative `arrayIndex` means a random pick. An empty list gives a null result and records
// nothing.
Ref<SceneObject> Generation::CreateOnWall(const Templates& array, Vec2 position, float rotation, bool onWallObject,
                                          int arrayIndex) {
    if (array.empty()) return {};
    const Ref<SceneObject> object =
        CustomNetwork::Instantiate(arrayIndex >= 0 ? array.at(arrayIndex) : PickOne(array), position, rotation);
    // Filed under the wall cell behind the object, not under the cell it stands on.
    if (onWallObject) TryAddObjectToPosCache(position + StepToWallBehind(rotation).ToVec2(), object);
    return placed_.emplace_back(object);
}

// Weak walls and empty cells do not count, because the test asks for exactly `wall`.
std::optional<float> Generation::FacingAt(Vec2i cell) const {
    return FacingAwayFromWall(cell, [&](Vec2i beside) { return Map().GetTile(beside) == CellType::wall; });
}

// The last draw is made but never looked at.
std::optional<Vec2i> Generation::GetEmptySpaceInRoom(const Room& room) const {
    // An empty result does not prove the room is full, only that 31 picks hit occupied cells. The
    // cell returned is not claimed; that is left to the caller.
    for (int draw = 0; draw <= kFreeCellDraws; ++draw) {
        const Vec2i cell{Random::Range(room.x1, room.x2), Random::Range(room.y1, room.y2)};
        if (draw < kFreeCellDraws && !occupieds.At(cell)) return cell;
    }
    return std::nullopt;
}

// `inward` points diagonally into the room. For cell (2, 2) and inward (1, 1), the cells (2, 2),
// (3, 2) and (2, 3) must be unoccupied, and (1, 2), (2, 1), (1, 3) and (3, 1) must not be floor.
// The additional check wants floor at (3, 2), (2, 3) and (3, 3). Success also claims the three
// cells, so this is more than a query.
bool Generation::CheckCorner(Vec2i cell, Vec2i inward, bool additionalCheck) {
    const Vec2i dx{inward.x, 0};
    const Vec2i dy{0, inward.y};
    const auto isFloor = [&](Vec2i at) { return Map().IsFloor(at); };
    const std::array taken{cell, cell + dx, cell + dy};
    if (std::ranges::any_of(taken, [&](Vec2i at) { return occupieds.At(at); })) return false;
    if (std::ranges::any_of(std::array{cell - dx, cell - dy, cell - dx + dy, cell + dx - dy}, isFloor)) return false;
    if (additionalCheck && !std::ranges::all_of(std::array{cell + dx, cell + dy, cell + inward}, isFloor)) return false;
    for (const Vec2i at : taken) Occupy(at);
    return true;
}

// `tier` must be 1, 2 or 3, as it indexes the tables directly. A wall beside the cell takes
// precedence; otherwise the chance of a turned object grows with the tier, from 20% to 50%.
void Generation::PlaceContainer(Vec2i cell, int tier, bool fallsWithWall) {
    constexpr float kTurnedChances[] = {0.2f, 0.35f, 0.5f};
    const Templates& leaning =
        *std::array{&destrObjectsOnWall_1, &destrObjectsOnWall_2, &destrObjectsOnWall_3}[tier - 1];
    const Templates& standing = *std::array{&destrObjects1, &destrObjects2, &destrObjects3}[tier - 1];
    const std::optional<float> facing = FacingAt(cell);
    if (facing && !leaning.empty()) {
        // Passes false, so a leaning container is kept out of the position cache whatever
        // `fallsWithWall` says.
        CreateOnWall(leaning, cell.ToVec2(), *facing, false);
    } else if (!destrObjectRandomRotation90.empty() && Chance(kTurnedChances[tier - 1])) {
        CreateOnWall(destrObjectRandomRotation90, cell.ToVec2(), RandomEighthTurn(), fallsWithWall);
    } else {
        CreateOnWall(standing, cell.ToVec2(), 0, fallsWithWall);
    }
    Occupy(cell);
}

void Generation::ScatterContainers(Room& room) {
    room.Cells().ForEach([&](Vec2i cell) {
        if (occupieds.At(cell) || !Chance(kContainerChance)) return;
        const int tier = RollTier(room.price);
        PlaceContainer(cell, tier, tier < 3);
        ++room.containersCount;
    });
}

// Returns the root of the copied room, or null for a plain room.
Ref<SceneObject> Generation::BuildEnvironment(Room& room) {
    if (!room.manualRoom) {
        ScatterContainers(room);
        return {};
    }
    const Ref<SceneObject> holder = placed_.emplace_back(SceneObject::Create("ManualRoom"));
    holder->SetPosition(room.Middle());
    const Ref<PalaceRoom> copy = Instantiate(room.manualRoom, room.Middle(), 0, holder);
    // Must precede the searches through the copy: it destroys the hidden zone or moves it out from
    // under the copy, so the zone's contents are not enlisted with the rest.
    SettleHiddenZone(room, *copy);
    AdaptToDoors(room, *copy);
    RollOptionalObjects(*copy);
    copy->Furnish(roomLegend);
    EnlistInhabitants(room, *copy);
    if (GameManager::isConnected()) ReplicateParts(*copy);
    if (copy->_secretType == PalaceRoom::SecretTypes::empty) ClaimAndCover(room);
    return copy->Owner();
}

void Generation::SettleHiddenZone(const Room& room, PalaceRoom& copy) {
    if (!copy.hiddenZoneGo) return;
    if (!room.hasHiddenZone) return DestroyNow(copy.hiddenZoneGo);
    // BuildManualRoom creates the zone with the same corner as its room, which is what lets it be
    // found here.
    const auto zone = std::ranges::find(secretRoomsArray, room.Corner(), &Room::Corner);
    if (zone != secretRoomsArray.end()) zone->contentRoot = copy.hiddenZoneGo;
    copy.hiddenZoneGo->SetParent(copy.Owner()->Parent());
    copy.hiddenZoneGo->SetActive(false);
}

// Placeholders in the heroes' room are switched off, so nothing appears beside the heroes;
// elsewhere they are queued in the temporary lists. This relies on `characterRoom`, which
// BuildCreatures sets.
void Generation::EnlistInhabitants(const Room& room, PalaceRoom& copy) {
    const auto enlist = [&]<class T>(std::vector<Ref<T>>& list) {
        for (const Ref<T>& placeholder : copy.GetComponentsInChildren<T>()) {
            room.characterRoom ? placeholder->Owner()->SetActive(false) : list.push_back(placeholder);
        }
    };
    enlist(randomMobsTempList_);
    enlist(floorMobsTempList_);
    for (const Ref<RandomChest>& picker : copy.GetComponentsInChildren<RandomChest>()) picker->Initialize();
    if (!copy.autoAddEnemies) return;
    for (const Ref<Mob>& monster : copy.GetComponentsInChildren<Mob>()) {
        monster->lvl = GetRandomMobLvl(true);
        // Monsters of a secret room get their level but are not registered here.
        if (!copy.secretRoom) GameManager::Instance->AddMob(monster->GetComponent<AIController>(), true);
    }
}

void Generation::ClaimAndCover(const Room& room) {
    const PalaceRoom& source = *room.manualRoom;
    const Shared<DV_Tile_Asset> overlay = PickOverlay(source);
    // The grown range reaches into the surrounding walls. Those cells may be painted, but only
    // cells inside the plan are claimed.
    room.Cells().Grown(source.roomOverlayInclude_walls).ForEach([&](Vec2i cell) {
        const Vec2i local = cell - room.Corner();
        if (source.plan.IsInRoom(local)) Occupy(cell);
        if (overlay) DrawOverlayPatch(room, cell, *overlay);
    });
    // Drawn last, so hand-placed overlay tiles come after the random fill on the same cells.
    DrawCustomOverlay(room);
}

Shared<DV_Tile_Asset> Generation::PickOverlay(const PalaceRoom& source) const {
    return source.overlayRandomFill ? PickOne(source.overlayTiles) : nullptr;
}

// Depth and location choose the stretch of noise, so a restored floor gets the same patches.
float Generation::PatchNoise(Vec2i cell, int shift) {
    // At depth 6, with a location value of 2 and a shift of 5, the start is 36 + 4 + 5 = 45. Cell
    // (5, 3) then samples the noise at (5.0, 4.8). Neighbouring cells are 0.1 apart, which is what
    // makes the patches smooth.
    const float start = static_cast<float>(CurrentDeep()) * CurrentDeep() +
                        2 * static_cast<int>(GameManager::Instance->location) + shift;
    return Noise((cell.x + start) / kPatchSize, (cell.y + start) / kPatchSize);
}

void Generation::DrawOverlayPatch(const Room& room, Vec2i cell, const DV_Tile& overlay) {
    // A higher fill chance lets more of the noise through, so patches grow and merge as it rises.
    if (PatchNoise(cell, kOverlayNoiseShift) >= room.manualRoom->roomOverlayInclude_fillChance) return;
    DrawTile(cell.x, cell.y, overlay, room.Cells().Contains(cell), true);
}

void Generation::DrawCustomOverlay(const Room& room) {
    const PalaceRoom& source = *room.manualRoom;
    for (const auto& [x, y, index] : source.plan.customOverlayTiles) {
        // An index that has no overlay tile is skipped, so a plan may outlive a shortened tile
        // list.
        if (!HasIndex(source.overlayTiles, index)) continue;
        DrawTile(room.x1 + x, room.y1 + y, *source.overlayTiles[index], source.plan.Cells().Contains({x, y}), true);
    }
}

}  // namespace gloam
