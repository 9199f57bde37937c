/*
 * Fills the modifier screen of the tower map, runs the purchase question and totals the score
 * bonus. Every modifier has a stored state and an edit copy: rows switch the edit copy, accepting
 * writes it to the stored state, and rebuilding the list overwrites it from the stored state. A
 * purchase therefore saves pending switches before it rebuilds the list. The modifier in question
 * is held in a member between showing the warning and answering it.
 */
#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "game/ui/menu_tools.h"
#include "game/world/location_preview.h"
#include "game/world/tower_map_manager_ui.h"
#include "game/world/tower_map_mod_item.h"
#include "game/world/tower_mod.h"
#include "game/world/world_manager.h"
#include "platform/widgets/widgets.h"

namespace gloam {

void TowerMapManagerUI::But_ModScreenShow() {
    But_EditModifiersList();
    ModScreen_UpdateModifiersList();
    UpdateSelection_Mods(currentSelectedMod);
}

void TowerMapManagerUI::But_EditModifiersList() {
    OpenList(modifiersListScreen);
}

void TowerMapManagerUI::ModScreen_UpdateModifiersList() {
    std::vector<Shared<TowerMod>> listed;
    for (const Shared<TowerMod>& mod : AllModifiersList) {
        // Resets the edit copy to the stored state, so a switch not yet saved is lost here; call
        // SaveActiveModifiers first where it should survive.
        mod->SetState(mod->State(false), true);
        if (mod->IsOpened() || _debugLoadAllMods) listed.push_back(mod);
    }
    modRows_ = menu::FitRows(modScreenItemRoot, modScreenItemPrefab, Count(listed));
    for (int row = 0; row < Count(listed); ++row) modRows_[row]->Initialize(this, listed[row]);
    gemsText->SetText(AmountText(FileBasedPrefs::GetInt("gems")));
    ModScreen_UpdateModifiersProgress();
}

// Redraws the present rows from the edit copies without resetting them, which is what a row needs
// after its switch turned others off.
void TowerMapManagerUI::ModScreen_SimpleUpdate() {
    for (const Ref<TowerMap_ModItem>& row : modRows_) row->Initialize(this, row->GetMod());
}

void TowerMapManagerUI::ModScreen_UpdateModifiersProgress() {
    int total = 0, active = 0, found = 0;
    for (const Shared<TowerMod>& mod : AllModifiersList) {
        total += mod->modScoreValue;
        active += mod->isActive(true) ? mod->modScoreValue : 0;
        found += mod->IsOpened();
    }
    // The bar shows the share of all points and the label the plain sum: 30 active out of 120 fill
    // a quarter but read "+30%". The floor of 1 keeps the division defined when the total is zero.
    modScreenProgress1->fillAmount = modScreenProgress2->fillAmount = static_cast<float>(active) / std::max(total, 1);
    for (const Ref<Label>& result : {modScreenProgressResult1, modScreenProgressResult2}) {
        result->SetText(Format(active > 0 ? "+{0}%" : "{0}%", active));
    }
    text_modsCount->SetText(Format("{0} ({1} {2} {3} {4}):", Localize("UI/Other/Modifiers"),
                                   text::ToLower(Localize("UI/Words/Found")), found, Localize("UI/Words/ofCount"),
                                   Count(AllModifiersList)));
    UpdateModifiersPreviews();
}

void TowerMapManagerUI::UpdateModifiersPreviews() {
    std::vector<Shared<TowerMod>> active = AllModifiersList;
    std::erase_if(active, [](const Shared<TowerMod>& mod) { return !mod->isActive(true); });
    for (const Ref<SceneObject>& root : {modScreenPreviewMain, modScreenPreviewAlt}) {
        const auto tiles = menu::FitRows(root, modScreenPreviewPrefab, Count(active));
        for (int i = 0; i < Count(active); ++i) tiles[i]->InitializeAsMod(active[i], root == modScreenPreviewMain);
    }
}

void TowerMapManagerUI::ModWarning_Show(Shared<TowerMod> mod) {
    _tempMod = mod;
    modBuyText->SetText(
        Format("{0} {1} {2}?", Localize("UI/Warning/TowerBuyMod"), mod->gemsPrice(), Localize("UI/Words/forGems")));
    Selection::Clear();
    menu::Open(modBuyWarning);
    Play(sfx_onWarningShow);
}

void TowerMapManagerUI::ModWarning_Accept() {
    if (_tempMod && !_tempMod->IsBuyed() && _tempMod->CanBuy()) {
        // Buy checks the balance itself, so the price must come off afterwards. With 250 gems and
        // a price of 250, paying first would leave 0 and Buy would return without buying.
        _tempMod->Buy();
        FileBasedPrefs::AddInt("gems", -_tempMod->gemsPrice());
        WorldManager::Instance->UpdateMoney();
        // Buy has set both copies, so this keeps the purchase and also makes the switches flipped
        // before it permanent.
        SaveActiveModifiers();
        ModScreen_UpdateModifiersList();
        Play(sfx_onWarningBuyItem);
    }
    CloseModWarning();
}

void TowerMapManagerUI::ModWarning_Cancel() {
    CloseModWarning();
    Play(sfx_onWarningCancel);
}

void TowerMapManagerUI::CloseModWarning() {
    _tempMod = nullptr;
    menu::Close(modBuyWarning);
    // Showing the warning cleared the selection, so it is given back to the row that had it.
    UpdateSelection_Mods(currentSelectedMod);
}

void TowerMapManagerUI::SaveActiveModifiers() {
    for (const Shared<TowerMod>& mod : AllModifiersList) mod->SetState(mod->State(true), false);
}

void TowerMapManagerUI::But_ModScreenAccept() {
    SaveActiveModifiers();
    ModScreenClose();
}

// The main screen, drawn anew, takes the edit copies from the real keys.
void TowerMapManagerUI::But_ModScreenCancel() {
    ModScreenClose();
}

void TowerMapManagerUI::UpdateSelection_Mods(int newIndex) {
    // Without rows the upper bound of the clamp would be -1 and the lookup below would fail.
    // Otherwise an index past the end falls on the last row: 5 among three rows becomes 2.
    if (modRows_.empty()) return Selection::Clear();
    currentSelectedMod = Clamp(newIndex, 0, Count(modRows_) - 1);
    for (int row = 0; row < Count(modRows_); ++row) modRows_[row]->UpdateSelection(row == currentSelectedMod);
    Selection::Set(modRows_[currentSelectedMod]->Owner());
}

}  // namespace gloam
