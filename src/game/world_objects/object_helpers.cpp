/*
 * Gathers small lookups and display steps for world objects. The lookups for creatures and the
 * generator return an empty reference when there is nothing to find, so callers must test the
 * result.
 */
#include "game/world_objects/object_helpers.h"

#include "game/actors/character.h"
#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/core/file_based_prefs.h"
#include "game/generation/generation.h"
#include "game/generation/generation_manager.h"
#include "platform/physics/collider.h"

namespace gloam {

void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool shown) {
    for (const Ref<SceneObject>& object : objects) feedback::Show(object, shown);
}

bool IsHero(Ref<Collider> collider) {
    // Goes by the tag on the collider's own object, and needs a collider that is not empty.
    return collider->Owner()->HasTag("Player");
}

Ref<Creature> CreatureOf(Ref<Collider> collider) {
    return collider ? collider->GetComponent<Creature>() : nullptr;
}

int PlayerIndexOf(Ref<Creature> creature) {
    const Ref<Character> hero = creature.As<Character>();
    return hero ? hero->PlayerID() : 0;
}

void SpillBlood(const Creature& monster, Vec3 position) {
    // The monster's own cached particle is moved and switched on, so no new object is made.
    if (!monster.cachedBloodParticle) return;
    monster.cachedBloodParticle->SetPosition(position);
    monster.cachedBloodParticle->SetActive(true);
}

Ref<Generation> CurrentGenerator() {
    return GenerationManager::Instance ? GenerationManager::Instance->GEN : nullptr;
}

int StoredDepth() {
    // Without a stored value the depth is 1.
    return FileBasedPrefs::GetInt("curDeep", 1);
}

}  // namespace gloam
