/*
 * Dresses a floor with loose decorations, objects on walls and painted patches of special ground.
 * One pass over the map rolls a decoration per floor cell and paints patches where floor surrounds
 * the cell; afterwards the speed layer receives the effects of its surface. Offline, decorations
 * are gathered under one named root, so they can be found and removed together. The editor variant
 * reads the floor tilemap instead of the generated map and makes decorations only.
 */
#include "game/generation/generation.h"

#include "game/core/game_manager.h"
#include "game/generation/grid_controller.h"
#include "game/generation/placement.h"
#include "game/world_objects/tilemap_trigger_custom_appearance.h"
#include "game/world_objects/tilemap_trigger_custom_move_speed.h"
#include "platform/tiles/tile_layer.h"

namespace gloam {
namespace {

// The name is the sole link between DecorationRoot and ClearDecorations. A root saved under
// another name would not be found again.
constexpr std::string_view kRootName = "Decortations Root";
constexpr float kDecorationChance = 0.21f;
constexpr float kOnWallShare = 0.7f;
constexpr float kScatter = 0.5f;
constexpr int kNoiseShiftPerKind = 5;

// In a connected game the decoration stays outside the root, so destroying the root does not
// remove it.
void GatherUnder(Ref<SceneObject> root, Ref<SceneObject> decoration) {
    if (decoration && !GameManager::isConnected()) decoration->SetParent(root);
}

}  // namespace

void Generation::BuildDecorations(bool decorsOnly) {
    const Ref<SceneObject> root = DecorationRoot();
    Map().Cells().ForEach([&](Vec2i cell) {
        if (Map().IsFloor(cell) && Chance(kDecorationChance)) GatherUnder(root, Decorate(cell, decorsOnly));
        // The whole block must be floor, which keeps patches from touching walls.
        if (Map().Holds(BlockAround(cell), c::TileTypes::floor)) PaintPatches(cell);
    });
    ConfigureSurface();
}

Ref<SceneObject> Generation::DecorationRoot() const {
    const Ref<SceneObject> root = Owner()->Find(kRootName);
    return root ? root : SceneObject::Create(std::string(kRootName), Owner());
}

// Beside a wall, 70% of decorations hang on it and the rest lie on the floor. Without a wall the
// result is always a floor decoration, or nothing if there are no templates.
Ref<SceneObject> Generation::Decorate(Vec2i cell, bool decorsOnly) {
    const std::optional<float> facing = FacingAt(cell);
    if (!Chance(kOnWallShare) || !facing) return LayDecoration(cell);

    const Room* room = TileFromRoom(cell.x, cell.y);
    // Hand-made rooms get plain wall decorations only, never usable objects.
    const bool mayBeUsable = !decorsOnly && !UsableObjectsOnWalls.empty() && !(room && room->manualRoom);
    const bool usable = mayBeUsable && Chance(ChanceOfUsableObjectsOnWalls) && !occupieds.At(cell);
    // Usable objects claim their cell so that nothing is put in front of them later. Mere
    // decorations claim nothing and may share a cell with other things.
    if (usable) Occupy(cell);
    return CreateOnWall(usable ? UsableObjectsOnWalls : decorOnWalls, cell.ToVec2(), *facing, true);
}

Ref<SceneObject> Generation::LayDecoration(Vec2i cell) {
    if (decorations.empty()) return {};
    const Ref<SceneObject> decoration = PickOne(decorations);
    const Vec2 offset{Random::Range(-kScatter, kScatter), Random::Range(-kScatter, kScatter)};
    return PlaceLocal(decoration, cell.ToVec2() + offset);
}

// Kinds are tested independently and in list order, so where two cover the same cell on the same
// layer, the later one replaces the earlier.
void Generation::PaintPatches(Vec2i cell) {
    const auto layerOf = [&](const RandomGenTile& kind) {
        // Water is tested first, so a water kind goes to the water layer even when it also asks to
        // override the floor.
        if (kind.surfaceType == FloorSurfaceTypes::Water) return gridController->tilemap_waterLayer();
        if (kind.overrideFloorTile) return tilemap_Floor;
        return kind.surfaceType == FloorSurfaceTypes::Ground ? gridController->tilemap_floorOverlay()
                                                             : gridController->tilemap_speedModifier();
    };
    for (int i = 0; i < Count(randomTile); ++i) {
        const RandomGenTile& kind = randomTile[i];
        // The noise test gives connected patches, and the random test punches holes in them: a
        // `noise` of 0.2 drops about a fifth of the cells. The shift moves each kind to another
        // stretch of noise, by 10 for the kind at index 2, so patches do not coincide.
        const bool covered = Random::Value() > kind.noise && PatchNoise(cell, kNoiseShiftPerKind * i) < kind.chance;
        if (covered && kind.tile) layerOf(kind)->SetTile(cell, kind.tile);
    }
}

// There is one such layer, so only the first kind that is more than a picture has its effects.
void Generation::ConfigureSurface() {
    const auto kind = std::ranges::find_if(
        randomTile, [](const RandomGenTile& k) { return k.surfaceType != FloorSurfaceTypes::Ground; });
    if (kind == randomTile.end()) return;
    const Ref<TileLayer> layer = gridController->tilemap_speedModifier();
    if (const auto walking = layer->GetComponent<TilemapTrigger_CustomMoveSpeed>()) {
        // A speed of exactly 1 means normal walking, so the override stays off.
        walking->useCustomSpeed = kind->customSpeed != 1;
        walking->customSpeed = kind->customSpeed;
        walking->surfaceType = kind->surfaceType;
        walking->customStepSounds = kind->customStepSFX;
    }
    if (const auto look = layer->GetComponent<TilemapTrigger_CustomAppearance>()) {
        look->showHeadOnly = kind->showHeadOnly;
        look->customStepsParticles = kind->customStepsParticles;
        look->stepsAfterExitTime = kind->stepsAfterExitTime;
        look->customStepsParticles_AfterExit = kind->customStepsParticles_AfterExit;
    }
}

// A neighbour without a floor tile counts as wall here, since there may be no generated map to
// ask. Occupancy is not consulted on the floor or the wall.
void Generation::BuildDecorations_Editor(float chance) {
    const Ref<SceneObject> root = DecorationRoot();
    tilemap_Floor->CellBounds().ForEach([&](Vec2i cell) {
        if (!tilemap_Floor->HasTile(cell) || !Chance(chance)) return;
        const auto facing = FacingAwayFromWall(cell, [&](Vec2i beside) { return !tilemap_Floor->HasTile(beside); });
        GatherUnder(root, facing ? CreateOnWall(decorOnWalls, cell.ToVec2(), *facing, true) : LayDecoration(cell));
    });
}

void Generation::ClearDecorations() {
    DestroyNow(Owner()->Find(kRootName));
}

}  // namespace gloam
