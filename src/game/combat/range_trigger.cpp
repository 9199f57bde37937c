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

// Only a creature of the leaver's own object can be listed, and most of a crowd that leaves the circle never was: its
// components are searched only when one of the listed is its.
void RangeTrigger::OnTriggerExit(Ref<Collider> other) {
    if (AwaitsLaunch()) return;
    const Ref<SceneObject> leaver = other->Owner();
    if (std::ranges::any_of(targetsList,
                            [&](const Ref<Creature>& target) { return target && target->Owner() == leaver; }))
        RemoveFirst(targetsList, other->GetComponent<Creature>());
    UpdateList();
}

void RangeTrigger::UpdateList() {
    std::erase_if(targetsList,
                  [](const Ref<Creature>& target) { return !target || !target->Owner()->ActiveInHierarchy(); });
}

}  // namespace gloam
