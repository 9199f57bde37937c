/*
 * Plants rooms behind walls while a floor is being generated and opens them during play.
 * TryAddSecretRoom draws a template and a spot, runs a corridor towards the nearest room and, once
 * that corridor reaches open floor, paints the cells, lays the covering sprites and builds the
 * contents switched off. ShowSecretRoom undoes the disguise: it switches the contents on, fades
 * the sprites and turns the cells into floor. Both halves meet in secretRoomsArray, whose entries
 * keep the cells, sprites and contents between the two.
 */
#include "game/generation/generation.h"

#include "game/ai/ai_controller.h"
#include "game/core/character_statistic_database.h"
#include "game/core/game_manager.h"
#include "game/core/prefabs_container_manager.h"
#include "game/generation/generation_manager.h"
#include "game/generation/palace_room.h"
#include "game/generation/placement.h"
#include "game/generation/tiles_database.h"
#include "game/player/camera_controller.h"
#include "game/ui/sfx_controller.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

constexpr int kAttempts = 100;
constexpr int kClearance = 2;
// Limits only the corner of a room. A room too big for the space that remains is caught by the
// bounds test in CreateSecretRoom.
constexpr int kFarMargin = 8;
constexpr float kShakeSeconds = 0.15f;
constexpr float kShakeStrength = 0.2f;
constexpr float kFadeStep = 0.11f;
constexpr float kFadeInterval = 0.02f;
constexpr float kFadedOut = 0.05f;

void CountFoundSecret(Ref<PalaceRoom> source) {
    using enum PalaceRoom::SecretTypes;
    using enum StatisticTypesChilds;
    // At most one of the three pairs matches. A room of type empty, or none at all, raises just
    // the total below.
    for (const auto& [type, statistic] :
         {std::pair(chest, secrets_chests), {monsters, secrets_monsters}, {altars, secrets_altars}}) {
        if (source && source->_secretType == type) CharacterStatisticDatabase::AddValue_All_Simple(statistic);
    }
    CharacterStatisticDatabase::AddValue_All_Simple(StatisticTypes::foundedSecrets);
}

}  // namespace

bool Generation::CheckNearestHidden(int x, int y) const {
    return Map().Holds(BlockAround({x, y}), CellType::destr) || Map().Holds(BlockAround({x, y}), CellType::hidden);
}

// A room whose corridor finds no way in is taken back, since nobody could ever open it. A corridor that runs too
// long throws the layout away, as one between two rooms does.
bool Generation::TryAddSecretRoom() {
    // Refilled on every call, so templates used up for a layout that was thrown away can be drawn
    // again for the next one.
    secretRoomsLeft_ = SecretRooms;
    for (int attempt = 0; attempt < kAttempts && !secretRoomsLeft_.empty(); ++attempt) {
        // The copy lets an abandoned attempt restore the map in one assignment. CreateSecretRoom
        // returns false before it writes to the map, so that case needs no restoring.
        const Floor before = Map();
        if (!CreateSecretRoom()) continue;
        const Walk way = BuildSecretCorridor(secretRoomsArray.back());
        if (way == Walk::tooLong) return false;
        if (way == Walk::arrived) {
            BuildSecretRoom(secretRoomsArray.back());
            return true;
        }
        secretRoomsArray.pop_back();
        floor = before;
    }
    // Running out of attempts or templates still counts as success: a floor may have no secret
    // room, and only an overlong corridor rejects the layout.
    return true;
}

bool Generation::CreateSecretRoom() {
    const int margin = GenerManager->roomsOffset + kClearance;
    const Vec2i corner{Random::Range(margin, sizeX - kFarMargin), Random::Range(margin, sizeY - kFarMargin)};
    bool once = false;
    int index = 0;
    const Ref<PalaceRoom> source = ManualRoomChances::GetRandomItem(secretRoomsLeft_, once, index);
    if (!source) return false;
    RoomSecret secret(corner.x, source->plan.sizeX, corner.y, source->plan.sizeY);
    // x2 and y2 lie one past the last cell, and one more column and row must remain beyond them.
    // With sizeX 50, an x2 of 48 passes and 49 is refused.
    if (secret.x2 + 1 >= sizeX || secret.y2 + 1 >= sizeY) return false;
    // The whole margin around the rectangle must be free of floor and of other secrets. With a
    // roomsOffset of 3 that is 5 cells on each side.
    if (AnyCell(secret.Cells().Grown(margin), [&](Vec2i cell) { return Map().IsFloorOrHidden(cell); })) return false;

    secret.manualRoom = source;
    source->room = secret;
    secret.Cells().ForEach([&](Vec2i cell) {
        // The plan counts from its own corner, hence the subtraction. Cells of the rectangle that
        // the plan leaves out stay rock, so the room keeps its irregular shape.
        if (!source->plan.IsInRoom(cell - corner)) return;
        Map().SetTile(cell, CellType::hidden);
        secret.secretTiles.push_back(cell);
    });
    secretRoomsArray.push_back(std::move(secret));
    UseUp(secretRoomsLeft_, source, once);
    return true;
}

// Arrived when the way can be broken into from the floor, abandoned when it cannot.
Generation::Walk Generation::BuildSecretCorridor(RoomSecret& secret) {
    // The search result is dereferenced at once, so rooms must not be empty here.
    const Room& nearest = *std::ranges::min_element(
        rooms, {}, [&](const Room& room) { return SqrDistance(room.Center(), secret.Center()); });
    const direction side = GetDirectionToRoom(secret, nearest);
    secret.AddDirection(side);
    if (BuildSecretCorridorTo(secret, nearest, side) == Walk::tooLong) return Walk::tooLong;

    const auto isMouth = [&](Vec2i cell) { return Map().HasLineNeighbour(cell.x, cell.y, CellType::floor); };
    // Relies on the order of CellType, where values up to wall are unopened. The outermost line of
    // the map does not count as rock, so a corridor can't run along the edge.
    const auto isRock = [&](Vec2i cell) {
        return Map().GetTile(cell) <= CellType::wall && Map().Cells().Grown(-1).Contains(cell);
    };
    // One cell that is not rock spoils the corridor, even if another touches the floor. An empty
    // corridor passes all_of but fails any_of, so it is abandoned too.
    const bool opens = std::ranges::all_of(secret.secretTilesCorridor, isRock) &&
                       std::ranges::any_of(secret.secretTilesCorridor, isMouth);
    return opens ? Walk::arrived : Walk::abandoned;
}

void Generation::BuildSecretRoom(RoomSecret& secret) {
    const Shared<DV_Tile_Asset> overlay = PickOverlay(*secret.manualRoom);
    for (const Vec2i cell : secret.secretTiles) {
        // Cells that touch open floor become the breakable entrance and the rest stay hidden. The
        // loop never writes floor, so the order of the cells does not change the outcome.
        Map().SetTile(cell, Map().Holds(BlockAround(cell), CellType::floor) ? CellType::destr : CellType::hidden);
    }
    if (overlay) CoverSecretRoom(secret, *overlay);
    DrawCustomOverlay(secret);
    // Built now but kept inactive until ShowSecretRoom, so nothing inside acts while the room is
    // still closed.
    secret.contentRoot = BuildEnvironment(secret);
    secret.contentRoot->SetActive(false);
}

void Generation::CoverSecretRoom(const RoomSecret& secret, const DV_Tile& overlay) {
    CellRange bounds;
    for (const Vec2i cell : secret.secretTiles) {
        // Corridor cells widen the bounds even when they get no patch themselves, so the walls
        // beside them are considered below.
        bounds = bounds.Including(cell);
        if (secret.manualRoom->roomOverlayInclude_corridors || !Contains(secret.secretTilesCorridor, cell)) {
            DrawOverlayPatch(secret, cell, overlay);
        }
    }
    if (!secret.manualRoom->roomOverlayInclude_walls) return;
    bounds.Grown(1).ForEach([&](Vec2i cell) {
        // Walls that touch open floor stay bare, because a patch there would lie right beside the
        // visible part of the floor and give the room away.
        if (Map().IsFloorOrHidden(cell) || Map().Holds(BlockAround(cell), CellType::floor)) return;
        if (Map().Holds(BlockAround(cell), CellType::hidden)) DrawOverlayPatch(secret, cell, overlay);
    });
}

// An index out of range does nothing. Call it once per room: each call with a valid index
// registers the monsters and counts a find.
void Generation::ShowSecretRoom(int roomIndex, bool shakeCamera) {
    if (!HasIndex(secretRoomsArray, roomIndex)) return;
    RoomSecret& secret = secretRoomsArray[roomIndex];
    if (secret.contentRoot) {
        secret.contentRoot->SetActive(true);
        const Ref<PalaceRoom> copy = secret.contentRoot->GetComponent<PalaceRoom>();
        if (copy && copy->hiddenZoneGo) copy->hiddenZoneGo->SetActive(true);
        // Its monsters count towards clearing the floor only from now on.
        for (const Ref<AIController>& brain : secret.contentRoot->GetComponentsInChildren<AIController>()) {
            GameManager::Instance->AddMob(brain, true);
        }
    }
    ShowSecretRoom(secret.overlayList, shakeCamera);
    secret.isSecret = false;
    for (const Ref<SceneObject>& wall : secret.destrWalls) {
        if (wall) wall->SetActive(false);
    }
    // Both lists are written, so every cell ends as floor whether it was hidden, breakable or part
    // of the corridor.
    for (const Vec2i cell : secret.secretTiles) Map().SetTile(cell, CellType::floor);
    for (const Vec2i cell : secret.secretTilesCorridor) Map().SetTile(cell, CellType::floor);
    CountFoundSecret(secret.manualRoom);
}

void Generation::ShowSecretRoom(const Sprites& overlayTiles, bool shakeCamera) {
    if (shakeCamera && CameraController::Instance)
        CameraController::Instance->ShakeAll(kShakeSeconds, kShakeStrength, false);
    Start(ShowRoomCoroutine(overlayTiles));
}

// Takes the sprites by value so that the coroutine owns its list across the waits, whatever
// happens to the caller's.
Routine Generation::ShowRoomCoroutine(Sprites sprites) {
    // The first sprite sets the starting alpha for all of them. Without it there is neither sound
    // nor fade.
    if (sprites.empty() || !sprites.front()) co_return;
    if (SFXController::Instance && PrefabsContainerManager::Instance()) {
        SFXController::Instance->PlaySFX_Override(PrefabsContainerManager::Instance()->sfx_event_showSecretRoom);
    }
    // From alpha 1 the fade takes ten steps, about 0.2 seconds: the ninth leaves 0.01 and the
    // tenth goes below zero, which is clamped to 0 for the colour.
    for (float alpha = sprites.front()->color.a; alpha > 0;) {
        alpha -= kFadeStep;
        for (const Ref<SpriteRenderer>& sprite : sprites) {
            // Tested on every step, since a sprite may be destroyed while the coroutine waits.
            if (!sprite) continue;
            sprite->color = colors::kWhite.WithAlpha(std::max(alpha, 0.f));
            // From alpha 1 this first holds at 0.01, on the ninth step. The last step always ends
            // at or below zero, so no tagged object outlives the fade.
            if (alpha <= kFadedOut && sprite->Owner()->HasTag("HiddenObject")) sprite->Owner()->SetActive(false);
        }
        co_await RealSeconds(kFadeInterval);
    }
}

}  // namespace gloam
