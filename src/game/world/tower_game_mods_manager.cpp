/*
 * Narrows the list of modifiers to the active ones on the first frame and then draws them on the
 * pause screen. The filtering has to come first, since UpdateUI draws whatever the list holds.
 */
#include "game/world/tower_game_mods_manager.h"

#include "game/core/texts.h"
#include "game/world/location_preview.h"
#include "game/world/tower_mod.h"
#include "platform/widgets/label.h"

namespace gloam {

REFLECT(TowerGame_ModsManager, Component) {
    FIELDS(modifiersList, pauseText, deathText, pauseModsRoot, deathModsRoot, modPrefab);
}

void TowerGame_ModsManager::OnFirstFrame() {
    RefreshList();
    UpdateUI_Pause();
}

void TowerGame_ModsManager::RefreshList() {
    // Erased modifiers are not put back, so one activated later does not reappear in this list.
    std::erase_if(modifiersList, [](const Shared<TowerMod>& mod) { return !TowerMod::isActive(mod->modType); });
}

void TowerGame_ModsManager::UpdateUI(Ref<SceneObject> root, Ref<Label> text) {
    if (!root) return;
    if (modifiersList.empty()) return root->Parent()->SetActive(false);
    // Clears the old entries so that repeated calls don't pile up duplicates.
    root->DestroyChildren();
    for (const Shared<TowerMod>& mod : modifiersList) Instantiate(modPrefab, root)->InitializeAsMod(mod, true);
    text->SetText(
        Format("{0}:\n<color=orange><size=24>(+{1}%)</size></color>", Localize("UI/Words/mods"), GetModifiersBonus()));
}

void TowerGame_ModsManager::ClearDeathScreen() {
    if (deathModsRoot) deathModsRoot->DestroyChildren();
}

int TowerGame_ModsManager::GetModifiersBonus() const {
    int percent = 0;
    // Tests activity again, so the sum is also right before RefreshList has run: active 10 and 15
    // with an inactive 20 give 25.
    for (const Shared<TowerMod>& mod : modifiersList)
        percent += TowerMod::isActive(mod->modType) ? mod->modScoreValue : 0;
    return percent;
}

}  // namespace gloam
