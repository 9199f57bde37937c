/*
 * Hands out one debuff on contact and takes it back. Enter and stay both lead to Afflict, exit and
 * the zone's own end to Relieve, and IsAgainst is the filter that they share.
 */
#include "game/world_objects/de_buff_zone.h"

#include "game/actors/actor_rules.h"
#include "game/actors/controller.h"
#include "game/actors/creature.h"
#include "game/combat/debuff.h"
#include "game/world_objects/object_helpers.h"
#include "platform/physics/collider.h"

namespace gloam {
namespace {

constexpr float kRadiusWithoutCircle = 2;

}  // namespace

REFLECT(DeBuffZone, Component) {
    FIELDS(effect, removeOnExit, needBeVisible, parentFaction);
}

void DeBuffZone::Init() {
    effect = effect->Copy();
}

bool DeBuffZone::IsAgainst(Ref<Creature> creature) const {
    return effect && creature && creature->faction != parentFaction;
}

void DeBuffZone::Afflict(Ref<Creature> creature) const {
    // Stay calls keep coming, so a creature that already has the effect is passed over.
    if (!IsAgainst(creature) || creature->BuffsContains(effect, true)) return;
    // Where sight is needed, a creature without a controller is never afflicted.
    if (needBeVisible && (!creature->ctrl || creature->ctrl->ObstacleToTarget(Position2D(), false))) return;
    creature->AddEffect(effect);
}

void DeBuffZone::Relieve(Ref<Creature> creature) const {
    if (IsAgainst(creature) && creature->BuffsContains(effect, true)) creature->RemoveEffect(effect);
}

void DeBuffZone::OnTriggerEnter(Ref<Collider> other) {
    if (other->GetComponent<Controller>()) Afflict(CreatureOf(other));
}

void DeBuffZone::OnTriggerStay(Ref<Collider> other) {
    Afflict(CreatureOf(other));
}

void DeBuffZone::OnTriggerExit(Ref<Collider> other) {
    if (removeOnExit) Relieve(CreatureOf(other));
}

// Runs whatever removeOnExit says: creatures still within the radius lose the effect along with
// the zone.
void DeBuffZone::OnDestroy() {
    const Ref<CircleCollider> area = GetComponent<CircleCollider>();
    for (const Ref<Creature>& creature :
         ComponentsAround<Creature>(Position2D(), area ? area->Radius() : kRadiusWithoutCircle)) {
        Relieve(creature);
    }
}

}  // namespace gloam
