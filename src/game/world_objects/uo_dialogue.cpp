/*
 * Ties a usable spot to the NPC found above it in the scene and to the shared DialogueSystem.
 * Condition decides whether a talk may start, OnUse refreshes the NPC's nodes and opens the
 * dialogue, and OnFrame watches for a fight, which closes a dialogue on show. The same frame check
 * lets services be offered again once the NPC becomes available.
 */
#include "game/world_objects/uo_dialogue.h"

#include "game/actors/character.h"
#include "game/actors/creature.h"
#include "game/ai/ai_controller.h"
#include "game/world/dialogue_system.h"
#include "game/world/npc.h"
#include "game/world_objects/tended_service.h"
#include "game/world_objects/usable_object.h"
#include "platform/navigation/path_agent.h"

namespace gloam {
namespace {

// An x of 0 or infinity counts as having no destination, so an agent that holds either value is
// taken to be standing.
bool IsWalking(const AIController& brain) {
    if (!brain._ai || brain._ai->ReachedEndOfPath()) return false;
    const PathAgent& agent = *brain._ai;
    return agent.destination.x != 0 && agent.destination.x != kInfinity;
}

}  // namespace

REFLECT(UO_Dialogue, TendedService) {
    FIELDS(useDefRotation);
    METHODS(SetTarget, CloseDialogue);
}

Ref<NPC> UO_Dialogue::Speaker() const {
    return GetComponentInParent<NPC>();
}

void UO_Dialogue::SetTarget() {
    if (DialogueSystem::Instance) DialogueSystem::Instance->target = Speaker();
}

void UO_Dialogue::CloseDialogue() {
    if (DialogueSystem::Instance) DialogueSystem::Instance->CloseDialog(Speaker());
}

bool UO_Dialogue::Condition(Ref<Creature> /*t*/) {
    const Ref<NPC> speaker = Speaker();
    return speaker && !speaker->atFight && DialogueSystem::Instance && !DialogueSystem::Instance->show &&
           HasIndex(speaker->NodesList, speaker->dialogueIndex);
}

void UO_Dialogue::OnUse() {
    const Ref<Character> hero = FindUser().As<Character>();
    Speaker()->RefreshDialogueNodes();
    SetTarget();
    if (UO) UO->WithdrawButton();
    DialogueSystem::Instance->StartDialogue(Speaker(), hero);
}

void UO_Dialogue::OnFrame() {
    const Ref<NPC> speaker = npc.As<NPC>();
    const Ref<AIController> brain = ctrl.As<AIController>();
    if (!speaker || !brain) return;
    OfferServicesOnceFree();
    // Having a target is enough to end the talk, even while atFight is still false.
    if (!speaker->atFight && !brain->HasTarget()) return TendedService::OnFrame();
    if (DialogueSystem::Instance && DialogueSystem::Instance->show) DialogueSystem::Instance->CloseDialog();
}

// A hero who came up during a talk or a fight was turned away, and should not have to leave and return.
void UO_Dialogue::OfferServicesOnceFree() {
    const bool free = Condition({});
    // wasFree_ takes the new value on each pass, so only a change from false to true gets through.
    // It starts as true, so a speaker who is free from the outset triggers nothing.
    if (std::exchange(wasFree_, free) || !free) return;
    for (const Ref<UsableObject>& service : npc->GetComponentsInChildren<UsableObject>()) service->OfferAgain();
}

void UO_Dialogue::Idle() {
    if (useDefRotation && !IsWalking(*ctrl.As<AIController>())) ctrl->Rotate(defaulRotation);
}

}  // namespace gloam
