/*
 * Checks a creature once as it enters, and gives it either a burn or the configured debuff.
 */
#include "game/world_objects/trap_debuff_on_enter.h"

#include "game/actors/actor_rules.h"
#include "game/actors/creature.h"
#include "game/combat/debuff.h"
#include "game/world_objects/object_helpers.h"
#include "platform/physics/collider.h"

namespace gloam {
namespace {

constexpr float kBurnDamage = 5;
constexpr float kBurnTicks = 5;

}  // namespace

REFLECT(TrapDebuffOnEnter, Component) {
    FIELDS(debuff_fire, debuff, chance, ignoreFaction);
}

void TrapDebuffOnEnter::OnTriggerEnter(Ref<Collider> other) {
    if ((!debuff && !debuff_fire) || chance <= 0) return;
    const Ref<Creature> victim = CreatureOf(other);
    // The chance is rolled last, only for a creature that can be affected.
    if (!victim || victim->Immortal || victim->faction == ignoreFaction || !Chance(chance)) return;
    // Fire wins when both are set; without it, the first check guarantees a debuff.
    debuff_fire ? victim->AddFireEffect(kBurnDamage, kBurnTicks) : victim->AddEffect(debuff);
}

}  // namespace gloam
