/*
 * Turns the keeper towards the target while there is one, and in frames without one has Idle stop
 * him and turn him back to the direction noted at setup.
 */
#include "game/world_objects/tended_service.h"

#include "game/actors/controller.h"
#include "game/actors/creature.h"
#include "game/core/c.h"
#include "game/world_objects/iuo.h"
#include "platform/physics/body.h"

namespace gloam {

REFLECT(TendedService, IUO) {}

void TendedService::Initialize() {
    ctrl = GetComponentInParent<Controller>();
    npc = GetComponentInParent<Creature>();
    defaulRotation = Owner()->Right();
}

void TendedService::OnStay() {
    if (ctrl) ctrl->Rotate(target->Position2D() - ctrl->Position2D());
}

void TendedService::OnFrame() {
    // Idle uses ctrl without testing it, so this check is its precondition.
    if (ctrl && !target) Idle();
}

void TendedService::Idle() {
    // A keeper who has been provoked goes where the fight takes him.
    if (!IsKeeperFriendly()) return;
    ctrl->rigid->SetVelocity({});
    ctrl->Rotate(defaulRotation);
}

bool TendedService::IsKeeperFriendly() const {
    // A keeper without a Creature has no faction to change, and counts as friendly.
    return !npc || npc->faction == c::Factions::Human;
}

}  // namespace gloam
