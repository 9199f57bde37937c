#include "game/world_objects/uo_move_to_location.h"

#include "game/core/fading.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/saving/dungeon_saving.h"
#include "game/saving/saving_object.h"
#include "game/world/serialized_variable.h"
#include "game/world/tower_mod.h"
#include "game/world_objects/iuo.h"
#include "game/world_objects/object_helpers.h"
#include "game/world_objects/uo_stairs.h"

namespace gloam {

using Prefs = FileBasedPrefs;

REFLECT(UO_Move_to_Location, IUO) {
    FIELDS(targetSceneID, altRandomScenes, _returnToDungeon, conditionPrefs, afterFirstUsePrefs, removeAfterUse);
}

void UO_Move_to_Location::Initialize() {
    if (conditionPrefs && !conditionPrefs->IsPerformed()) Destroy(Owner());
    if (targetSceneID == "_shop" && TowerMod::isActive(TowerMod::ModTypes::RareCamp)) removeAfterUse = true;
    if (!altRandomScenes.empty()) targetSceneID = Random::Pick(altRandomScenes);
}

void UO_Move_to_Location::LeadsBack(bool back) {
    if (!back || _returnToDungeon) return;
    _returnToDungeon = true;
    titleLocalized = "Objects/Usable/PortalBack";
}

void UO_Move_to_Location::OnUse() {
    if (Fading::Instance->IsLeaving()) return;
    if (const Ref<SavingObject> marker = GetComponent<SavingObject>(); marker && removeAfterUse) marker->active = false;
    FindUser();
    _returnToDungeon ? LeadBack() : LeadOut();
}

void UO_Move_to_Location::LeadOut() {
    Prefs::SetInt("helloFromGates", 1);
    if (afterFirstUsePrefs && !afterFirstUsePrefs->IsPerformed()) afterFirstUsePrefs->Activate();
    GameManager::Instance->SavePrefs();
    Prefs::SetInt("NeedLoading", 1);
    // An autosave from an earlier visit to the camp would be taken up again, and with it a second copy of the bags.
    DungeonSaving::RemoveStaticSaves();
    GameManager::Instance->GetComponent<DungeonSaving>()->SaveFloor(false, PlayerIndexOf(target));
    Fading::LoadScene(targetSceneID, false, true, false);
    Prefs::SetString("prevLocation", Scene::Name());
}

// The purse is stored on the way back too, or the next scene would start from what it held on the way out.
void UO_Move_to_Location::LeadBack() {
    GameManager::Instance->SavePrefs();
    if (Prefs::GetInt("ObsidianTowerMode") == 1 && Prefs::GetInt("ObsidianTower_TimeToBossfight") == 1) {
        bool clear = true;
        return UO_Stairs::LoadNextTowerLocation(clear);
    }
    Fading::LoadScene(Prefs::GetString("prevLocation"), false, true, true);
    Prefs::SetInt("helloFromGates", 0);
}

}  // namespace gloam
