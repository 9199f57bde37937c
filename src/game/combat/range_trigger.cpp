#include "game/combat/range_trigger.h"

#include "game/actors/creature.h"
#include "game/combat/arrow_controller.h"
#include "platform/physics/collider.h"

namespace gloam {

REFLECT(RangeTrigger, Component) {
    FIELDS(AC, faction, _containersIsTarget);
}

float RangeTrigger::radius() const {
    return GetComponent<CircleCollider>()->Radius();
}

void RangeTrigger::OnCreate() {
    if (!AC) AC = GetComponentInParent<ArrowController>();
}

// A projectile hands over its faction itself, whenever it is launched.
void RangeTrigger::OnFirstFrame() {
    if (const auto carrier = GetComponentInParent<Creature>()) faction = carrier->faction;
}

bool RangeTrigger::AwaitsLaunch() const {
    return AC && !AC->inited;
}

void RangeTrigger::OnTriggerEnter(Ref<Collider> other) {
    if (AwaitsLaunch()) return;
    const Ref<Creature> creature = other->GetComponent<Creature>();
    if (creature && creature->faction != faction && !Contains(targetsList, creature)) targetsList.push_back(creature);
    UpdateList();
}

void RangeTrigger::OnTriggerExit(Ref<Collider> other) {
    if (AwaitsLaunch()) return;
    RemoveFirst(targetsList, other->GetComponent<Creature>());
    UpdateList();
}

void RangeTrigger::UpdateList() {
    std::erase_if(targetsList,
                  [](const Ref<Creature>& target) { return !target || !target->Owner()->ActiveInHierarchy(); });
}

}  // namespace gloam
