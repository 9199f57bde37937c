/*
 * Creates one object at a marked place when the mechanism is used, and registers it with the game
 * manager if it is a monster.
 */
#include "game/world_objects/uo_spawn_object.h"

#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/coop/custom_network.h"
#include "game/core/game_manager.h"
#include "game/generation/dressing/random_variants.h"
#include "game/world_objects/object_helpers.h"
#include "game/world_objects/rearming_mechanism.h"

namespace gloam {

REFLECT(UO_SpawnObject, RearmingMechanism) {
    FIELDS(SpawnedPrefabs, SpawnObjectPosition, RandomObject, mobLvlMod);
}

void UO_SpawnObject::OnUseRPC() {
    // Comes before the early return, so an online client disables its mechanism too, though it
    // creates nothing itself.
    OnUseDisable();
    if (SpawnedPrefabs.empty() || GameManager::IsOnlineClient()) return;
    const Ref<SceneObject> source =
        RandomObject || SpawnedPrefabs.size() == 1 ? PickOne(SpawnedPrefabs) : SpawnedPrefabs[1];
    const Ref<SceneObject> made =
        CustomNetwork::Instantiate(source, SpawnObjectPosition->Position(), SpawnObjectPosition->Angle());

    const Ref<AIController> brain = made->GetComponent<AIController>();
    // An object without an AI is finished here; the level and the registration are for monsters.
    if (!brain) return;
    const Ref<Mob> monster = made->GetComponent<Mob>();
    monster->autoSetLvl = true;
    monster->lvl += mobLvlMod;
    GameManager::Instance->AddMob(brain);
}

}  // namespace gloam
