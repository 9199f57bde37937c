/*
 * Each tick prunes the list of targets that TickedZone fills, then passes every hero left to
 * Restore, which the two kinds of zone turn into HP or ST.
 */
#include "game/world_objects/regen_zones.h"

#include "game/actors/actor_rules.h"
#include "game/actors/creature.h"
#include "game/world_objects/object_helpers.h"
#include "game/world_objects/ticked_zone.h"
#include "platform/physics/collider.h"

namespace gloam {

REFLECT(RegenZone, TickedZone) {
    FIELDS(speed);
}

REFLECT(HealthRegen, RegenZone) {}

REFLECT(ManaRegen, RegenZone) {}

bool RegenZone::Serves(Ref<Collider> collider) const {
    return IsHero(collider);
}

void RegenZone::FixedUpdateFunction() {
    // A hero may have been destroyed or hidden since he entered, so the list is pruned before the
    // loop below dereferences its entries.
    std::erase_if(targets,
                  [&](const Ref<Creature>& hero) { return !hero || !IsShown(hero->Owner()) || !IsInRange(*hero); });
    // At a speed of 5, a step of 0.02 seconds restores 0.1.
    for (const Ref<Creature>& hero : targets) Restore(*hero, speed * Time::kStep);
}

void HealthRegen::Restore(Creature& hero, float amount) const {
    // A negative bonfireRegEffects counts as 0, so it can't slow the healing.
    hero.SetHP_cur(hero.HP + amount * PlusPercent(static_cast<float>(std::max(hero.bonfireRegEffects, 0))));
}

void ManaRegen::Restore(Creature& hero, float amount) const {
    hero.SetST_cur(hero.ST + amount);
}

}  // namespace gloam
