// A prop that holds up the wall behind it. When its container breaks, the wall comes down on whoever stands near.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Collider;

class DestroyWall_Beam : public Component {
public:
    Vec2i positionInt;  // the wall's cell
    Ref<SceneObject> particlesOnDestroy;
    int spawnObjectsCount = 4;
    std::vector<Ref<SceneObject>> spawnOnDestroy;  // debris
    LayerMask targetsLayer;
    float range = 1;
    float pushPower = 0.6f;
    float damagePercentFromMaxHP = 10;
    float damageDefault = 30;  // heroes take 1 instead

    void DestroyVoid();

    void OnFirstFrame() override { Start(TakeOverWall()); }

private:
    Vec2 WallPoint() const { return Position2D() - Owner()->Right(); }
    Routine TakeOverWall();
    void Crush(Ref<Collider> collider);
    void ScatterDebris(Vec2 centre, float radius) const;

    bool collapsed_ = false;
};

}  // namespace gloam
