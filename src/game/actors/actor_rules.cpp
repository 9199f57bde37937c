/*
 * Gives the actor rules a registry reference that is valid even while no registry instance exists,
 * and picks one of two amounts by a tower modifier.
 */
#include "game/actors/actor_rules.h"

#include "game/core/prefabs_container_manager.h"
#include "game/world/tower_mod.h"

namespace gloam {

const PrefabsContainerManager& Registry() {
    static const auto& kEmpty = *new PrefabsContainerManager;  // never destroyed: it would outlive the object table
    const Ref<PrefabsContainerManager> registry = PrefabsContainerManager::Instance();
    return registry ? *registry : kEmpty;
}

float UnlessLifeIsScarce(float plenty, float scarce) {
    return TowerMod::isActive(TowerMod::ModTypes::NoLifeSpheres) ? scarce : plenty;
}

}  // namespace gloam
