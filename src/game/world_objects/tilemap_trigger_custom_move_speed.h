// Ground that slows or speeds those who walk on it. Of overlapping surfaces, the one entered last counts.
#pragma once

#include "game/world_objects/floor_surface_types.h"
#include "game/world_objects/surface_area.h"

namespace gloam {

class AudioClip;
class Collider;
class Controller;

class TilemapTrigger_CustomMoveSpeed : public SurfaceArea {
public:
    std::vector<Shared<AudioClip>> customStepSounds;
    FloorSurfaceTypes surfaceType = FloorSurfaceTypes::Ground;
    float customSpeed = 1;
    bool useCustomSpeed = false;

    void OnTriggerEnter(Ref<Collider> other) override;

private:
    // Empty unless the surface has a hold on the collider's creature.
    Ref<Controller> WalkerOf(Ref<Collider> collider) const;
    void Undo(Ref<Collider> collider) override;
};

}  // namespace gloam
