/*
 * Keeps one mark in the preference store for each listed object. On creation a fresh arrival sets
 * the marks to present, while a pending return reads them back and removes or disables what was
 * used up. OnDestroyFunction writes them again from what is shown at that moment. Forget needs no
 * scene, since it works from the list of keys that Recall left in the store. An online client
 * neither reads nor writes marks when its scene starts or ends.
 */
#include "game/saving/temp_saving_manager.h"

#include "game/actors/feedback.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/saving/saving_object.h"
#include "game/world_objects/container.h"
#include "game/world_objects/iuo.h"
#include "game/world_objects/object_floor_required.h"
#include "game/world_objects/object_helpers.h"
#include "game/world_objects/uo_torch.h"
#include "platform/common/text.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

constexpr std::string_view kListKey = "tso__LIST";
constexpr int kPresent = 0;
constexpr int kUsedUp = -1;

std::string StoreKey(const std::string& key) {
    return "tso_" + key;
}

bool IsReturnPending() {
    return Prefs::GetInt("helloFromGates") == 1 || Prefs::GetInt("NeedLoading") == 1;
}

void Restore(const TempSavingManager::TempSavingObject& entry) {
    // Set before the mark is looked at, so a torch that is still present gets it too.
    if (const Ref<UO_Torch> torch = entry.go->GetComponentInParent<UO_Torch>()) torch->manualLoaded = true;
    if (Prefs::GetInt(StoreKey(entry.key)) != kUsedUp) return;
    if (!entry.useDelayForUO) {
        Destroy(entry.go);
    } else if (const Ref<IUO> usable = entry.go->GetComponentInParent<IUO>()) {
        usable->DisableIUO();
    }
    // Reached on both paths, even when no IUO was found. A switched-off object then counts as not
    // shown, so leaving for another return marks it used up again.
    entry.go->SetActive(false);
}

void Freeze(const SceneObject& object) {
    DestroyNow(object.GetComponent<ObjectFloorRequired>());
    for (const Ref<Container>& container : object.GetComponentsInChildren<Container>()) {
        container->Master = {};
        Destroy(container->GetComponent<SavingObject>());
    }
}

}  // namespace

REFLECT(TempSavingManager::TempSavingObject) {
    FIELDS(key, go, useDelayForUO);
}

REFLECT(TempSavingManager, Component) {
    FIELDS(objects, disableOnLoadList);
}

void TempSavingManager::OnCreate() {
    if (GameManager::IsOnlineClient()) {
        for (const TempSavingObject& entry : objects) feedback::Show(entry.go, false);
    } else if (IsReturnPending()) {
        Recall();
    } else {
        for (const TempSavingObject& entry : objects) Prefs::SetInt(StoreKey(entry.key), kPresent);
    }
}

void TempSavingManager::Recall() {
    std::string keys;
    for (const TempSavingObject& entry : objects) {
        // Entries whose object is gone are listed too, so that Forget can reset them. Keys `a` and
        // `b` give `a:b:`, so a key must not contain a colon.
        keys += entry.key + ":";
        if (entry.go) Restore(entry);
    }
    for (const Ref<SceneObject>& object : disableOnLoadList) {
        if (object) Freeze(*object);
    }
    Prefs::SetString(kListKey, keys);
}

void TempSavingManager::OnDestroyFunction() {
    if (GameManager::IsOnlineClient()) return;
    for (const TempSavingObject& entry : objects) {
        // Used up takes both: the object is not shown and a return is pending. Otherwise the mark
        // goes back to present.
        Prefs::SetInt(StoreKey(entry.key), IsShown(entry.go) || !IsReturnPending() ? kPresent : kUsedUp);
    }
}

void TempSavingManager::Forget() {
    for (const std::string& key : text::Split(Prefs::GetString(kListKey), ':')) {
        // The closing colon can leave an empty last piece, which would write to the bare `tso_`
        // key.
        if (!key.empty()) Prefs::SetInt(StoreKey(key), kPresent);
    }
    Prefs::DeleteKey(kListKey);
}

}  // namespace gloam
