// A hero's summons and pets.
#include "game/actors/creature.h"
#include "game/ai/ai_controller.h"
#include "game/combat/i_effect.h"
#include "game/core/game_manager.h"
#include "game/player/pet_ui_container.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

// How long the special button must be held before UpdateTick dismisses a summon.
constexpr float kDismissHoldSeconds = 0.75f;

void DropVanished(std::vector<Ref<SceneObject>>& companions) {
    // Entries whose object is gone are just dropped, while an object that still exists but is
    // inactive is first destroyed over the network.
    std::erase_if(companions, [](const Ref<SceneObject>& companion) {
        if (companion && companion->ActiveInHierarchy()) return false;
        if (companion) Network::Destroy(companion);
        return true;
    });
}

}  // namespace

std::vector<Ref<Creature>> Controller::Companions() const {
    // The result is a separate list of the summons and pets that have a Creature, so callers do
    // not loop over the stored lists themselves.
    std::vector<Ref<Creature>> creatures;
    for (const auto* list : {&SpawnedMobs, &Pets}) {
        for (const Ref<SceneObject>& object : *list) {
            if (const auto creature = object ? object->GetComponent<Creature>() : nullptr)
                creatures.push_back(creature);
        }
    }
    return creatures;
}

// Holding the special button dismisses one summon.
void Controller::UpdateTick() {
    if (!controlled || !specPressed) return;
    // Leaving the game screen cancels the hold and clears specPressed, so time spent in a menu
    // does not count.
    if (GameManager::Instance && GameManager::Instance->screenState != ScreenStates::GAME) {
        specTimePress = 0;
        specTimeDestroyed = specPressed = false;
        return;
    }
    specTimePress += Time::Delta();
    // specTimeDestroyed limits a hold to one dismissal, however long the button stays down.
    if (specTimePress <= kDismissHoldSeconds || specTimeDestroyed) return;
    // If the first entry has vanished, nothing is dismissed in this tick. The list is tidied
    // below, and as specTimeDestroyed stays false, the next tick can try again.
    if (!SpawnedMobs.empty() && SpawnedMobs.front()) {
        DismissWeakestSummon();
        specTimeDestroyed = true;
    }
    UpdateSpawnedMobsList();
}

void Controller::UpdateSpawnedMobsList() {
    // Both lists are tidied before the interface is told to look at them, and this happens even
    // without a manager.
    DropVanished(SpawnedMobs);
    DropVanished(Pets);
    const Ref<GameManager> manager = GameManager::Instance;
    if (!manager) return;
    if (manager->PetUI) manager->PetUI->CheckComp();
    manager->CheckPetsUiRightButton();
}

void Controller::HealPets() {
    for (const Ref<Creature>& companion : Companions()) companion->AddHP(companion->HP_max() - companion->HP);
}

void Controller::HealPets(float value) {
    for (const Ref<Creature>& companion : Companions()) companion->AddHP(value);
}

void Controller::AddEffect_Pets(Shared<IEffect> effect) {
    for (const Ref<Creature>& companion : Companions()) companion->AddEffect(effect);
}

// One that joined after the effect was given has nothing to lose.
void Controller::RemoveEffect_Pets(Shared<IEffect> effect) {
    for (const Ref<Creature>& companion : Companions()) {
        if (companion->BuffsContains(effect, false)) companion->RemoveEffect(effect);
    }
}

void Controller::Pets_OverlapTargets() {
    for (const Ref<Creature>& companion : Companions()) {
        // Companions without an AIController are passed over.
        if (const auto brain = companion->GetComponent<AIController>()) brain->OverlapTargets(false);
    }
}

}  // namespace gloam
