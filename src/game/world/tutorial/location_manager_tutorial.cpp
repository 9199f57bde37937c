/*
 * Finds the scene's dialogue system on creation and starts each conversation between the given
 * speaker and the character from Player_Mine.
 */
#include "game/world/tutorial/location_manager_tutorial.h"

#include "game/actors/character.h"
#include "game/core/game_manager.h"
#include "game/world/dialogue_system.h"
#include "game/world/npc.h"

namespace gloam {

REFLECT(LocationManager_Tutorial, ScriptManager) {
    FIELDS(targets, NPC_Mentor, NPC_Trainer, Dummies);
    METHODS(StartDialogue_Mentor, StartDialogue_Trainer);
}

void LocationManager_Tutorial::OnCreate() {
    DS = Scene::FindComponent<DialogueSystem>();
}

// Relies on OnCreate having run, since DS is set there.
void LocationManager_Tutorial::TalkTo(Ref<NPC> speaker) {
    DS->StartDialogue(speaker, GameManager::Instance->Player_Mine());
}

}  // namespace gloam
