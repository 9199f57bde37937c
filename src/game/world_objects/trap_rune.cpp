/*
 * The first creature to step on the rune sets activated and starts the Activate sequence of the
 * base. Burst sorts the colliders it is given into creatures, which Strike hurts and afflicts, and
 * the rest, which may be containers.
 */
#include "game/world_objects/trap_rune.h"

#include "game/actors/creature.h"
#include "game/combat/debuff.h"
#include "game/world_objects/floor_rune.h"
#include "game/world_objects/object_helpers.h"
#include "platform/physics/collider.h"
#include "platform/replication/net_entity.h"

namespace gloam {
namespace {

constexpr float kShareOfHealth = 0.15f;

}  // namespace

REFLECT(TrapRune, FloorRune) {
    FIELDS(effects, RandomEffect);
}

void TrapRune::OnEnable() {
    // A rune with 0 damage only gives effects, and 0 must stay 0 for the checks below.
    if (damage != 0) GrowWithDepth();
}

void TrapRune::OnTriggerEnter(Ref<Collider> other) {
    // The creature test comes first, so that an object rolling in does not use up the rune.
    if (!CreatureOf(other) || std::exchange(activated, true)) return;
    const Ref<NetEntity> entity = GetComponent<NetEntity>();
    // Online each peer sets the flag, but only the owner starts the sequence.
    if (!entity || !entity->IsAttached() || entity->IsOwner()) Start(Activate());
}

void TrapRune::Burst(const std::vector<Ref<Collider>>& caught) {
    for (const Ref<Collider>& collider : caught) {
        if (const Ref<Creature> victim = CreatureOf(collider)) {
            Strike(*victim);
        } else if (collider && damage != 0) {
            DamageContainer(collider, 1);
        }
    }
}

void TrapRune::Strike(Creature& victim) {
    if (damage != 0) {
        const std::optional<float> amount = WithTowerRule(victim, damage + victim.HP_max() * kShareOfHealth);
        // A victim spared by the tower's rule escapes the effects too.
        if (!amount) return;
        victim.SetDamage({.dmg = *amount, .notPlayerDamage = true, .source = this, .strAttack = true});
    }
    if (RandomEffect && !effects.empty()) return victim.AddEffect(PickOne(effects));
    for (const Shared<Debuff>& effect : effects) victim.AddEffect(effect);
}

}  // namespace gloam
