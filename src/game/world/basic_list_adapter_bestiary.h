// The bestiary's list of kinds: their order, the filter's effect on them, and the pad for the whole bestiary.
#pragma once

#include <map>

#include "platform/scene/scene.h"

namespace gloam {

class BestiaryDetailsManager;
class BestiaryLocationsSelector;
class Label;
class LocationPreview;
class Mob;
class RecyclingList;
struct InputData;

// An asset of its own, so that a scene loads every monster only once its bestiary is opened.
class BestiaryCatalogue : public Asset {
public:
    std::vector<Ref<Mob>> Mobs;
    std::vector<Ref<Mob>> _SecretMobs;  // Of those, the ones that are neither listed nor counted until met.
};

class BasicListAdapterBestiary : public Component {
public:
    enum class SortTypes { lvl, name, rank, score, xp, _def };

    Ref<RecyclingList> list;
    Ref<BestiaryDetailsManager> bestyDetails;
    Ref<BestiaryLocationsSelector> bestyLocs;
    Ref<Label> bestyCounter;
    Ref<SceneObject> textNeedLibrary, defaultSelected;
    Ref<SceneObject> textNothingShown;  // Says why the list is empty once the library keeps it.
    Ref<LocationPreview> locationPreviewPrefab;
    std::vector<Color> rankColors;
    // By sort type. Each has its plain look as its first child, and the chosen one, with its arrow, as its second.
    std::vector<Ref<SceneObject>> topPanelButtons;
    Ref<SceneObject> topPanel_controllerContainer;

    std::vector<Ref<Mob>> Mobs, _SecretMobs, SortedMobs;
    std::map<std::string, Ref<Mob>> itemsDictionary;
    SortTypes sortType = SortTypes::_def;
    bool inverseSort = true;
    int selectedIndex = -1;
    std::string prevSelectedID;
    int upperIndex = 0;  // The variant that the pad is on.

    // The list (basic_list_adapter_bestiary.cpp)
    void OnCreate() override;
    void OnEnable() override { opening_ = true; }
    // Shown, and to be filled in its next frame.
    bool IsOpening() const { return opening_; }
    // Choosing the present order again reverses it.
    void TopPanelButtonSelect(int index);
    void UpdateLocationsList();
    // Rebuilt in the stored order, with the sound of a new order.
    void ReloadListFull();
    void ResetSelectedIndex();
    void CreatureSelect(int index);
    void CreatureSelectEvent(int index);
    void ShowKind(Ref<Mob> kind);
    // Selects the row that was selected last, or else the first.
    void RestoreFocus();

    // The pad (basic_list_adapter_bestiary_pad.cpp)
    void OnFrame() override;

private:
    static constexpr int kHoldStart = 4;

    void TakeStoredOrder();

    void Open();
    void LoadCatalogue();
    void DrawSortButtons() const;
    std::vector<Ref<Mob>> Ordered() const;

    void SteerList(const InputData& input);
    void SteerDetails(const InputData& input);
    void StepThroughKinds(int step);
    void SlideLevel(int direction);

    bool opening_ = false;
    int focusedIndex_ = 0;
    int nextKeyEvent = kHoldStart;  // Frames for which the level has been slid.
};

}  // namespace gloam
