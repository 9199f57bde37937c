/*
 * Merges the values of seasonal add-ons into the scene's main generator and manager at creation.
 * Both OnCreate methods first ask IsInSeason and then find their target through FindManager.
 * Single values replace the target's where the add-on sets them, while most lists are added to
 * what is there.
 */
#include "game/generation/seasonal_add_ons.h"

#include "game/world/seasons_object.h"

namespace gloam {
namespace {

bool IsInSeason(const Component& addOn) {
    // The season is looked for on the direct parent alone. Without a parent, or without a
    // SeasonsObject on it, the add-on always applies.
    const Ref<SceneObject> parent = addOn.Owner()->Parent();
    const Ref<SeasonsObject> season = parent ? parent->GetComponent<SeasonsObject>() : nullptr;
    return !season || season->ActualSeason();
}

// Add-ons are created before the manager has made itself known.
Ref<GenerationManager> FindManager() {
    for (const Ref<GenerationManager>& manager : Scene::FindComponents<GenerationManager>()) {
        // An add-on manager is a GenerationManager by inheritance, so it is passed over, or it
        // could be taken for the target.
        if (!manager.As<MOD_GenerationManager>()) return manager;
    }
    return {};
}

void Append(auto& list, const auto& more) {
    list.insert(list.end(), more.begin(), more.end());
}

}  // namespace

REFLECT(MOD_Generate, Generation) {}
REFLECT(MOD_GenerationManager, GenerationManager) {
    type.Order(0);
}

void MOD_Generate::OnCreate() {
    if (!IsInSeason(*this)) return;
    // Needs a main manager in the scene with a Generation beside it; neither is checked.
    Generation& target = *FindManager()->GetComponent<Generation>();
    if (wallsTile) target.wallsTile = wallsTile;
    if (floorTile) target.floorTile = floorTile;
    if (shadowPrefab) target.shadowPrefab = shadowPrefab;
    if (!shadowPrefabVariations.empty()) target.shadowPrefabVariations = shadowPrefabVariations;
    for (const auto list : {&Generation::Altars, &Generation::destrObjects1, &Generation::destrObjects2,
                            &Generation::destrObjects3, &Generation::decorations, &Generation::decorOnWalls}) {
        Append(target.*list, this->*list);
    }
    Append(target.GenerateOnAnyFloor.mobsList, GenerateOnAnyFloor.mobsList);
    Append(target.randomTile, randomTile);
}

void MOD_GenerationManager::OnCreate() {
    // A clear colour means that the add-on sets none.
    if (IsInSeason(*this) && cameraAmbient != colors::kClear) FindManager()->cameraAmbient = cameraAmbient;
}

}  // namespace gloam
