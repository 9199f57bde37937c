// Parts of creatures and effects that act on whatever they touch.
#pragma once

#include "game/core/c.h"
#include "platform/scene/scene.h"

namespace gloam {

class Controller;

// Pushes creatures away from its carrier, and may break containers.
class PushOnTrigger : public Component {
public:
    Ref<Controller> parentController;
    float pushPower = 5;
    float containersDamage = 0;

    void OnCreate() override;
    void OnTriggerEnter(Ref<Collider> other) override;
};

// Beside a ParticleSystem: a few times a second, its particles hurt the containers and the creatures of the faction
// `targets` that they are over.
class RayParticleDamage : public Component {
public:
    c::Factions targets = c::Factions::Human;
    float damage = 0;

    void OnPhysicsStep() override;

private:
    float nextTick_ = 0;
};

}  // namespace gloam
