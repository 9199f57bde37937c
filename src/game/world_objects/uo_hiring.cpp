/*
 * Lets a character of the human faction open the hiring choice for the keeper, with gold and gems
 * on show, and turns the keeper back to the default rotation when idle.
 */
#include "game/world_objects/uo_hiring.h"

#include "game/actors/character.h"
#include "game/actors/controller.h"
#include "game/actors/creature.h"
#include "game/core/c.h"
#include "game/core/game_manager.h"
#include "game/world_objects/tended_service.h"

namespace gloam {

REFLECT(UO_Hiring, TendedService) {}

bool UO_Hiring::Condition(Ref<Creature> t) {
    return t.As<Character>() && t->faction == c::Factions::Human;
}

void UO_Hiring::OnUse() {
    FindUser();
    GameManager::Instance->ShowGoldAndGems(true);
    GameManager::Instance->SelectHiringPet(npc);
}

void UO_Hiring::Idle() {
    ctrl->Rotate(defaulRotation);
}

}  // namespace gloam
