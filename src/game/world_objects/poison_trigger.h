// Areas that poison heroes, and the monsters of chosen classes.
#pragma once

#include "game/actors/mob_types.h"
#include "game/core/c.h"
#include "game/world_objects/ticked_zone.h"

namespace gloam {

class Collider;
class Creature;
class Debuff;

struct PoisonSource {
    std::vector<MobClassess> classes;
    Shared<Debuff> AttackDebuff;
    c::Factions exceptFaction = c::Factions::_NoFaction;

    // One physics step's dose.
    void Poison(Creature& creature) const;
};

// A puddle, which can be switched on and off.
class PoisonTrigger : public TickedZone, public PoisonSource {
public:
    bool defaultPoison = false;  // Init tints it green and switches its circle on
    bool UsePoisoning = false;

    PoisonTrigger();

    void Init(float _dmg, float _time, bool defaultTargets);
    void AddClass(MobClassess mobClass) { classes.push_back(mobClass); }

    void FixedUpdateFunction() override;

private:
    bool Serves(Ref<Collider> /*collider*/) const override { return true; }
};

// A cloud, which needs no more than its contacts.
class PoisonOnStay : public Component, public PoisonSource {
public:
    void OnTriggerStay(Ref<Collider> other) override;
};

}  // namespace gloam
