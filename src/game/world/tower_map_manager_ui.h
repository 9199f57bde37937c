// The tower's screen with its two lists, the queue and the modifiers, and the rules by which a tower run is put
// together and begun. The lists work on edit copies of the stored keys, which only accepting makes real.
#pragma once

#include "game/core/locations.h"
#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class BestiaryDetailsManager;
class Button;
class Dropdown;
class Image;
class Label;
class LocationPreview;
class Toggle;
class TowerMap_LocationItem;
class TowerMap_ModItem;
class TowerMod;
struct InputDataTriggers;

class TowerMapManagerUI : public Component {
public:
    // The floors of one location; stored by index.
    // clang-format off
    enum class LocationSizes {
        Random_1x3, Random_1x5, Random_1x7, Random_3x5, Random_3x7, x1, x2, x3, x4, x5, x7, x8, x10
    };
    struct FloorRange {
        int least, most;
    };
    static constexpr FloorRange kLocationSizes[] = {
        {1, 3}, {1, 5}, {1, 7}, {3, 5}, {3, 7}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {7, 7}, {8, 8}, {10, 10}
    };
    // clang-format on
    enum class LocationStartFloor { x1, x5, x10, x25, x50 };
    static constexpr std::array kStartFloors{1, 5, 10, 25, 50};

    struct QueueEntry {
        int position;  // From 1; negative for a location that is skipped.
        Locations location;
    };

    // The main screen
    Ref<SceneObject> panel, text_title, btn_close, defaultSelection;
    Ref<Toggle> toggle_bosses;
    Ref<Dropdown> dd_locationSize, dd_locationStartFloor;
    Ref<Button> btn_startGame;
    Ref<SceneObject> locationsPreviewRoot, locationsPreviewRandomQueueIcon, locationPreviewWarningText;
    Ref<LocationPreview> locationsPreviewPrefab;
    Ref<BestiaryDetailsManager> Bestiary;  // Has the icons of the locations.
    std::vector<Ref<SceneObject>> notUseInputIfActive, selectableObjects;
    std::vector<Ref<Label>> selectableObjectsTitles;  // The first child of each one's parent is its background.

    // The queue
    Ref<SceneObject> but_locList, locationsListScreen, locScreenItemRoot;
    Ref<TowerMap_LocationItem> locScreenItemPrefab;
    Ref<Toggle> toggle_randomQueue;

    // The modifiers
    std::vector<Shared<TowerMod>> AllModifiersList;
    Ref<SceneObject> but_modsList, modifiersListScreen, modScreenItemRoot, modScreenPreviewMain, modScreenPreviewAlt;
    Ref<TowerMap_ModItem> modScreenItemPrefab;
    Ref<LocationPreview> modScreenPreviewPrefab;
    Ref<Image> modScreenProgress1, modScreenProgress2;
    Ref<Label> modScreenProgressResult1, modScreenProgressResult2, text_modsCount, modBuyText, gemsText;
    Ref<SceneObject> modBuyWarning;
    bool _debugLoadAllMods = false;

    Shared<AudioClip> sfx_onClick, sfx_onShowMenu, sfx_onHideMenu, sfx_onEnableItem, sfx_onDisableItem;
    Shared<AudioClip> sfx_onWarningShow, sfx_onWarningCancel, sfx_onWarningBuyItem;

    bool inited = false;
    // The hero has a kept tower run, and the list of start floors begins with its floor.
    bool alivedCharacter = false;
    int currentSelectedLocation = 0, currentSelectedMod = 0;

    // The run (tower_map_manager_ui_run.cpp). With `temp`, the edit copy.
    static std::string QueueKey(Locations location, bool temp);
    static std::vector<QueueEntry> GetSortedLocations(bool temp);
    static void SelectLocationSize();
    void SelectLocationStartFloor();
    void But_StartGame();

    // The main screen (tower_map_manager_ui.cpp)
    void OnCreate() override;
    void OnFrame() override;
    void But_Show();
    void Initialize(int customStartFloor);
    void InitializeDropdowns(int customStartFloor);
    void UpdateLocationsPreviews();
    void SelectDefault();
    void Toggle_Bosses();
    void Dropdown_SelectLocationSize();
    void Dropdown_SelectLocationStartFloor();

    // The queue (tower_map_manager_ui_queue.cpp). An `itemIndex` is an entry's signed position.
    void But_LocScreenShow();
    void But_EditLocationsList();
    void LocScreen_UpdateLocationsList();
    void LocScreen_ChangeActive(int itemIndex, bool value);
    void LocScreen_ChangeIndex(int itemIndex, bool up);
    void Toggle_RandomQueue();
    void But_LocScreenAccept();
    void But_LocScreenCancel();
    void LocScreenClose() { CloseList(locationsListScreen, but_locList); }
    void UpdateSelection_Locations(int newIndex);

    // The modifiers (tower_map_manager_ui_modifiers.cpp)
    void But_ModScreenShow();
    void But_EditModifiersList();
    void ModScreen_UpdateModifiersList();
    void ModScreen_SimpleUpdate();
    void ModScreen_UpdateModifiersProgress();
    void UpdateModifiersPreviews();
    void ModChangeState_SFX(bool state) const { Play(state ? sfx_onEnableItem : sfx_onDisableItem); }
    void ModWarning_Show(Shared<TowerMod> mod);
    void ModWarning_Accept();
    void ModWarning_Cancel();
    void SaveActiveModifiers();
    void But_ModScreenAccept();
    void But_ModScreenCancel();
    void ModScreenClose() { CloseList(modifiersListScreen, but_modsList); }
    void UpdateSelection_Mods(int newIndex);

private:
    void Play(const Shared<AudioClip>& clip) const;
    void ShowHeader(bool shown) const;
    void OpenList(Ref<SceneObject> screen);
    void CloseList(Ref<SceneObject> screen, Ref<SceneObject> opener);
    void GoBack();
    void SteerMainScreen(const InputDataTriggers& pressed);
    void SteerQueue(const InputDataTriggers& pressed);
    void CloseModWarning();

    std::vector<Ref<TowerMap_LocationItem>> locationRows_;
    std::vector<Ref<TowerMap_ModItem>> modRows_;
    Ref<SceneObject> lastSelectedObj;
    Shared<TowerMod> _tempMod;  // Waits for its purchase to be confirmed.
};

}  // namespace gloam
