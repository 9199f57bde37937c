// Ground that creatures wade through: all but their heads and hands are drawn beneath it, and their steps splash.
#pragma once

#include "game/world_objects/surface_area.h"

namespace gloam {

class Collider;

class TilemapTrigger_CustomAppearance : public SurfaceArea {
public:
    bool showHeadOnly = false;
    std::vector<Ref<SceneObject>> customStepsParticles;
    float stepsAfterExitTime = 0;
    std::vector<Ref<SceneObject>> customStepsParticles_AfterExit;  // wet footprints

    void OnTriggerEnter(Ref<Collider> other) override;

private:
    void Undo(Ref<Collider> collider) override;
};

}  // namespace gloam
