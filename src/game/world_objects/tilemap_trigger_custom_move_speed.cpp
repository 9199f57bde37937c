/*
 * Entry writes this surface's speed and type to the walker, and Undo, called by SurfaceArea,
 * writes back speed 1 and Ground, which are fixed values and not what was there before. Both ask
 * WalkerOf whom the surface affects.
 */
#include "game/world_objects/tilemap_trigger_custom_move_speed.h"

#include "game/actors/controller.h"
#include "game/actors/creature.h"
#include "game/world_objects/floor_surface_types.h"
#include "game/world_objects/surface_area.h"
#include "platform/audio/audio_clip.h"
#include "platform/physics/collider.h"

namespace gloam {
namespace {

// The speed belongs to the Controller and the floor type to the Creature, which may be absent.
void SetFooting(Controller& walker, FloorSurfaceTypes surface, float speed) {
    walker.speed_modFloor = speed;
    if (const Ref<Creature> creature = walker.GetComponent<Creature>()) creature->currentFloorType = surface;
}

}  // namespace

REFLECT(TilemapTrigger_CustomMoveSpeed, SurfaceArea) {
    FIELDS(customStepSounds, surfaceType, customSpeed, useCustomSpeed);
}

Ref<Controller> TilemapTrigger_CustomMoveSpeed::WalkerOf(Ref<Collider> collider) const {
    const Ref<Controller> walker = useCustomSpeed ? collider->GetComponent<Controller>() : nullptr;
    // The surface types work as bit flags, and those that the walker ignores are masked out. A
    // surface of 4 against an ignoreSurface of 6 leaves 0, so it has no hold; against 2 it leaves
    // 4 and the walker is returned.
    return walker && (static_cast<int>(surfaceType) & ~static_cast<int>(walker->ignoreSurface)) != 0 ? walker : nullptr;
}

void TilemapTrigger_CustomMoveSpeed::OnTriggerEnter(Ref<Collider> other) {
    const Ref<Controller> walker = WalkerOf(other);
    if (!walker) return;
    RememberIfFriendly(other);
    SetFooting(*walker, surfaceType, customSpeed);
}

void TilemapTrigger_CustomMoveSpeed::Undo(Ref<Collider> collider) {
    if (const Ref<Controller> walker = WalkerOf(collider)) SetFooting(*walker, FloorSurfaceTypes::Ground, 1);
}

}  // namespace gloam
