// An area that keeps a list of who is in it. The scene manager ticks it from the first time that anyone enters.
#pragma once

#include "game/core/i_fixed_update.h"
#include "platform/scene/scene.h"

namespace gloam {

class Collider;
class Creature;

class TickedZone : public Component, public IFixedUpdate {
public:
    std::vector<Ref<Creature>> targets;  // in order of entry
    float _maxDistanceSqrt = 10;         // whoever gets this far from the centre is dropped

    void OnTriggerEnter(Ref<Collider> other) override;
    void OnTriggerExit(Ref<Collider> other) override;
    void OnDisable() override;

protected:
    virtual bool Serves(Ref<Collider> collider) const = 0;
    bool IsInRange(const Creature& creature) const;

private:
    bool wasRegistered_ = false;
};

}  // namespace gloam
