// A turret that fires a projectile from each of its muzzles on a timer. Offline it fires the same few over and over.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class ArrowController;

class TrapArrow : public Component {
public:
    Ref<SceneObject> Arrow;
    float timeOffset = 0;     // seconds between volleys
    float timeOffsetAlt = 0;  // unless 0, every second interval
    std::vector<Ref<SceneObject>> arrowPositions;
    float timeNext = 0;  // authored as the delay of the first volley
    bool enablePooling = true;
    bool useAltOffset = false;

    // For a boss's turret, whose projectile has an ArrowController and homes in on the target.
    bool arrowController = false;
    float customDamage = 0;
    Ref<SceneObject> customTarget;

    std::vector<Ref<SceneObject>> arrowsPool;
    int poolIndex = 0;

    void Arch();

    void OnCreate() override;
    void OnPhysicsStep() override;

private:
    Ref<SceneObject> MakeSpare() const;
    Ref<SceneObject> TakeFromPool();
    void Aim(SceneObject& projectile, const SceneObject& muzzle) const;
    void SendAfterTarget(ArrowController& projectile) const;
};

}  // namespace gloam
