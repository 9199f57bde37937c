// Mind control: for a while a monster follows a wizard and fights on his side.
#include "game/actors/creature.h"
#include "game/ai/ai_controller.h"
#include "game/combat/range_trigger.h"
#include "game/core/game_manager.h"
#include "game/player/pet_ui_container.h"

namespace gloam {

// A charm laid over another replaces it, and still ends in the monster's own side.
void AIController::Control(Ref<SceneObject> marker, float time, Ref<SceneObject> wizard) {
    if (!friendly) oldFaction = _creature->faction;
    friendly = true;
    if (particle != marker) Destroy(std::exchange(particle, marker));
    Owner()->SetLayer(Layers::ByName("Pets"));
    control_IE.Stop();
    control_IE = Start(controlTime(time, wizard));
}

Routine AIController::controlTime(float time, Ref<SceneObject> wizard) {
    if (wizard) followTarget = wizard;
    const Ref<Creature> master = followTarget ? followTarget->GetComponent<Creature>() : nullptr;
    ChangeSide(master ? master->faction : c::Factions::Human);
    targetPos = {};
    OverlapTargets(false);
    co_await Seconds(time);
    ControllOff();
}

void AIController::ControllOff() {
    if (!friendly) return;
    control_IE.Stop();
    friendly = false;
    Destroy(std::exchange(particle, {}));
    followTarget = {};
    ChangeSide(oldFaction);
    Owner()->SetLayer(Layers::ByName(Has(AIBehavior::NO_BODY) ? "MonNoBody" : "Mobs"));
    OverlapTargets(true);
    if (GameManager::Instance && GameManager::Instance->PetUI) GameManager::Instance->PetUI->OnDie(_creature);
}

void AIController::ChangeSide(c::Factions faction) {
    _creature->faction = faction;
    if (trigger) trigger->faction = faction;
    _target = {};
}

}  // namespace gloam
