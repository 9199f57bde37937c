// A mechanism that looks spent for a while after each use, and can then be used again.
#pragma once

#include "game/world_objects/iuo.h"

namespace gloam {

class Creature;

class RearmingMechanism : public IUO {
public:
    Ref<SceneObject> disableOnUse;
    Ref<SceneObject> enableOnUse;
    float timeUseOffset = 0;
    bool used = false;

    // Takes on the spent look and starts the wait.
    void OnUseDisable();

    bool Condition(Ref<Creature> t) override;
    void OnPhysicsStep() override;

private:
    void ShowSpent(bool spent);

    float readyAt_ = 0;
};

}  // namespace gloam
