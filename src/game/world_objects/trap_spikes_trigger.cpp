/*
 * Starts the animation that moves the spikes and strikes what enters their collider. OnFirstFrame
 * stops the parent animator, and StartParent wakes it after a delay, unless this is a copy that
 * follows its owner. For such a copy OnPhysicsStep carries the state of strikeMark over to the
 * collider. Whichever way the collider is switched, OnTriggerEnter sends creatures to Strike and
 * other objects to DamageContainer.
 */
#include "game/world_objects/trap_spikes_trigger.h"

#include "game/actors/controller.h"
#include "game/actors/creature.h"
#include "game/actors/hit.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/combat/debuff.h"
#include "game/core/game_manager.h"
#include "game/core/locations.h"
#include "game/ui/sound_components.h"
#include "game/world_objects/object_helpers.h"
#include "game/world_objects/trap_object.h"
#include "platform/animation/animator.h"
#include "platform/physics/collider.h"
#include "platform/replication/net_entity.h"

namespace gloam {
namespace {

constexpr float kShortestDelay = 0.5f;
constexpr float kLongestDelay = 2;
constexpr float kShareOfHealth = 0.15f;
constexpr float kShareOfBossHealth = 0.03f;
constexpr float kFlatShareForBoss = 0.5f;
constexpr int kLowestLimit = 50;
constexpr int kHighestLimit = 64;

}  // namespace

REFLECT(TrapSpikesTrigger, TrapObject) {
    FIELDS(damage, animator, customTimeOffset, customSpeed, containersDamageModifier, customType, ignoreTrapsPowerMod,
           damageOnlyAI, debuff, ParentDamageSource, strikeMark);
    METHODS(StartParent);
}

// A copy of another peer's trap keeps its animator still, and shows the owner's strokes instead.
void TrapSpikesTrigger::OnFirstFrame() {
    // With the animator flag off, parent stays empty and the rest of the setup is skipped, so the
    // trap depends on its collider alone.
    parent = animator ? GetComponentInParent<Animator>() : nullptr;
    if (!parent) return;
    parent->SetEnabled(false);
    const Ref<NetEntity> entity = GetComponentInParent<NetEntity>();
    // A copy without a strikeMark has nothing to follow, so it runs its animator like an owner.
    followsOwner_ = strikeMark && entity && entity->IsAttached() && !entity->IsOwner();
    if (followsOwner_) return;
    Invoke("StartParent", customTimeOffset != 0 ? customTimeOffset : Random::Range(kShortestDelay, kLongestDelay));
}

// The still animator raises no sound either, so a copy sounds as its strike begins.
void TrapSpikesTrigger::OnPhysicsStep() {
    if (!followsOwner_) return;
    const Ref<Collider> edge = GetComponent<Collider>();
    const bool striking = strikeMark->ActiveSelf();
    // Acts only when the mark and the collider disagree, so the sound plays once per strike and
    // not on each step.
    if (!edge || edge->Enabled() == striking) return;
    edge->SetEnabled(striking);
    const Ref<AudioSourceSimple> sound = parent->GetComponent<AudioSourceSimple>();
    if (striking && sound) sound->PlaySFX();
}

void TrapSpikesTrigger::StartParent() {
    parent->SetEnabled(true);
    // The upper bound is exclusive, so this draws 0 or 1.
    parent->SetInteger("Index", customType == -1 ? Random::Range(0, 2) : customType);
    parent->speed = customSpeed;
}

void TrapSpikesTrigger::OnTriggerEnter(Ref<Collider> other) {
    if (other->IsTrigger()) return;
    const Ref<Creature> victim = CreatureOf(other);
    if (!victim || other->GetComponent<Controller>() == ParentDamageSource)
        return DamageContainer(other, containersDamageModifier);
    if (!damageOnlyAI || !victim->AsHero()) Strike(*victim);
}

void TrapSpikesTrigger::Strike(Creature& victim) {
    // With damage 10, a creature of 200 health takes 30 + 10 = 40, and a boss of 1000 takes 30 + 5
    // = 35.
    const float plain = victim.GetComponent<BossAI>()
                            ? victim.HP_max() * kShareOfBossHealth + damage * kFlatShareForBoss
                            : victim.HP_max() * kShareOfHealth + damage;
    // Ignoring the modifier works both ways: the hit is not tripled, and victims outside the Human
    // faction are not spared.
    const std::optional<float> amount = ignoreTrapsPowerMod ? plain : WithTowerRule(victim, plain);
    // Leaving here also withholds the debuff.
    if (!amount) return;
    victim.SetDamage({.dmg = Bounded(*amount),
                      .notPlayerDamage = true,
                      .source = ParentDamageSource ? HitSource(ParentDamageSource) : HitSource(this)});
    if (debuff) victim.AddEffect(debuff);
}

float TrapSpikesTrigger::Bounded(float amount) const {
    const Ref<GameManager> game = GameManager::Instance;
    if (ignoreTrapsPowerMod && game && game->locationType == LocationTypes::bossArena) return amount;
    // The ceiling is drawn anew for each hit, from 50 to 64; the + 1 makes 64 possible. A hit of
    // 40 tripled to 120 therefore lands somewhere in that range, while a weak one is raised to
    // damage.
    return Clamp(amount, damage, static_cast<float>(Random::Range(kLowestLimit, kHighestLimit + 1)));
}

}  // namespace gloam
