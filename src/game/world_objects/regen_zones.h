// Areas that restore the heroes who stand in them: bonfires, springs, pools of plasma.
#pragma once

#include "game/world_objects/ticked_zone.h"

namespace gloam {

class Collider;
class Creature;

class RegenZone : public TickedZone {
public:
    float speed = 0;  // a second

    void FixedUpdateFunction() override;

private:
    bool Serves(Ref<Collider> collider) const override;
    virtual void Restore(Creature& hero, float amount) const = 0;
};

class HealthRegen : public RegenZone {
    void Restore(Creature& hero, float amount) const override;
};

class ManaRegen : public RegenZone {
    void Restore(Creature& hero, float amount) const override;
};

}  // namespace gloam
