/*
 * Applies a poison debuff from two kinds of area that share one rule for who is affected.
 * PoisonTrigger works through its list of targets on each tick, while PoisonOnStay acts directly
 * on each contact it is told of.
 */
#include "game/world_objects/poison_trigger.h"

#include <ranges>

#include "game/actors/creature.h"
#include "game/actors/mob.h"
#include "game/actors/mob_types.h"
#include "game/combat/debuff.h"
#include "game/world_objects/object_helpers.h"
#include "game/world_objects/ticked_zone.h"
#include "platform/physics/collider.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

constexpr float kDefaultReachSqr = 4;

Color RandomGreen() {
    // A source of its own keeps the tint rolls out of the shared random sequence.
    static RandomSource tints;
    const float grey = tints.Range(0.f, 0.2f);
    const float green = 1 - tints.Range(0.f, 0.5f);
    return {grey, green, grey, tints.Range(0.75f, 1.f)};
}

}  // namespace

REFLECT(PoisonTrigger, TickedZone) {
    FIELDS(classes, AttackDebuff, exceptFaction, defaultPoison, UsePoisoning);
}

REFLECT(PoisonOnStay, Component) {
    FIELDS(classes, AttackDebuff, exceptFaction);
}

void PoisonSource::Poison(Creature& creature) const {
    // The excepted faction is ruled out first, so it spares heroes as well as monsters. Past this
    // test heroes need no class, but monsters must be in classes.
    if (!AttackDebuff || creature.faction == exceptFaction) return;
    const Ref<Mob> monster = creature.AsMob();
    if (creature.AsHero() || (monster && Contains(classes, monster->mobClass))) creature.AddPoison(AttackDebuff);
}

PoisonTrigger::PoisonTrigger() {
    // A squared distance, so the reach is two units.
    _maxDistanceSqrt = kDefaultReachSqr;
}

void PoisonTrigger::Init(float /*_dmg*/, float /*_time*/, bool defaultTargets) {
    // Drops classes added earlier, so AddClass must follow Init to have an effect.
    classes.clear();
    if (defaultTargets) classes = {MobClassess::animal, MobClassess::humanoid, MobClassess::mutant};
    if (!defaultPoison) return;
    GetComponent<SpriteRenderer>()->color = RandomGreen();
    GetComponent<CircleCollider>()->SetEnabled(true);
}

void PoisonTrigger::FixedUpdateFunction() {
    if (!UsePoisoning) return;
    std::erase_if(targets, [&](const Ref<Creature>& creature) {
        // With a limit of zero or less, distance does not count and a creature stays listed while
        // it is shown. Empty references go here too, before the loop below dereferences them.
        return !creature || !(_maxDistanceSqrt <= 0 ? IsShown(creature->Owner()) : IsInRange(*creature));
    });
    for (const Ref<Creature>& creature : targets | std::views::reverse) Poison(*creature);
}

void PoisonOnStay::OnTriggerStay(Ref<Collider> other) {
    if (const Ref<Creature> creature = CreatureOf(other)) Poison(*creature);
}

}  // namespace gloam
