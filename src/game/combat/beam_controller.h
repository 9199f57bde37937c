// A beam that grows from its object until an obstacle stops it, and burns what it touches at every physics step.
#pragma once

#include "game/core/c.h"
#include "platform/scene/scene.h"

namespace gloam {

class Controller;
class LineRenderer;

class BeamController : public Component {
public:
    float _maxDistance = 30;
    float _curDistance = 0;
    float _addDistanceSpeed = 0.2f;  // per physics step
    Ref<LineRenderer> _beamRenderer;
    Ref<SceneObject> _beamEnd;
    LayerMask obstacleLayers;
    LayerMask targetLayers;
    c::Factions parentFaction = c::Factions::Monster;  // is spared
    std::vector<Ref<SceneObject>> particlesOnBeamEnd;
    float _damage = 0;
    Ref<Controller> _damageSource;
    float textureLengthScale = 1;
    float textureScrollSpeed = 0;

    void SetDamage(float newDamage, Ref<Controller> damageSource);

    void OnEnable() override;
    void OnPhysicsStep() override;

private:
    void Show(Vec2 end);

    float nextTick_ = 0;
};

}  // namespace gloam
