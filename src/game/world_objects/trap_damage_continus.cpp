/*
 * Every contact reported while the cooldown has run out is a candidate, and the first one accepted
 * starts the cooldown for all. A creature goes to Hurt, which builds the damage from a flat part
 * and a share of maximum health, while a container takes a reduced flat amount. Contacts that are
 * refused leave currentTime alone, so another collider can still have the turn.
 */
#include "game/world_objects/trap_damage_continus.h"

#include "game/actors/actor_rules.h"
#include "game/actors/controller.h"
#include "game/actors/creature.h"
#include "game/actors/hit.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/world_objects/container.h"
#include "game/world_objects/object_helpers.h"
#include "game/world_objects/trap_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"

namespace gloam {
namespace {

constexpr float kShareOfHealth = 0.05f;
constexpr float kShareOfBossHealth = 0.005f;
constexpr float kMostDamage = 10;
constexpr float kNegligibleDamage = 0.05f;
constexpr float kContainerDivisor = 3;

}  // namespace

REFLECT_ENUM(DamageType, Physical, Magic, Fire);

REFLECT(TrapDamageContinus, TrapObject) {
    FIELDS(timeCD, damage, obstacles, faction, _damageType, myFactionDamageMod, parent);
}

void TrapDamageContinus::OnTriggerStay(Ref<Collider> other) {
    if (Time::Now() <= currentTime || !Enabled()) return;
    // The carrier is spared by its own aura, and an obstacle on the line from the carrier shields
    // whatever is behind it.
    if (parent && (other->Owner() == parent || Physics::Linecast(parent->Position2D(), other->Position2D(), obstacles)))
        return;

    const Ref<Creature> victim = CreatureOf(other);
    if (victim && (myFactionDamageMod > 0 || victim->faction != faction)) {
        if (!Hurt(*victim)) return;
    } else {
        // A coin or an arrow that lies in the area must not use up the turn of those who stand there.
        if (!other->GetComponent<Container>()) return;
        // An amount below 1 passes whole and a larger one is cut to a third: 0.3 stays 0.3, and 6
        // becomes 2.
        DamageContainer(other, damage < 1 ? damage : damage / kContainerDivisor);
    }
    currentTime = Time::Now() + timeCD;
}

bool TrapDamageContinus::Hurt(Creature& victim) {
    const float share = victim.GetComponent<BossAI>() ? kShareOfBossHealth : kShareOfHealth;
    // With damage 0.3, a creature of 100 health takes 0.3 + 5 = 5.3, and so does a boss of 1000.
    const std::optional<float> raw = WithTowerRule(victim, damage + victim.HP_max() * share);
    if (!raw) return false;
    // The cap comes after the tower's rule, so 5.3 tripled to 15.9 still ends at 10. The faction
    // and fire factors then reduce the capped value.
    float amount = Clamp(*raw, 0, kMostDamage);
    if (victim.faction == faction) amount *= myFactionDamageMod;
    if (_damageType == DamageType::Fire) amount *= MinusPercent(victim.resistPercent_fireDamage);
    // Too small to be worth a hit, yet it counts as a turn and starts the cooldown.
    if (amount <= kNegligibleDamage) return true;

    const Ref<Controller> carrier = parent ? parent->GetComponent<Controller>() : nullptr;
    victim.SetDamage(
        {.dmg = amount, .notPlayerDamage = true, .source = carrier ? HitSource(carrier) : HitSource(this)});
    return true;
}

}  // namespace gloam
