// The tabs above the inventory screen, and the pad's buttons on it. It sits beside the InventoryManager.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Image;
class InventoryManager;
struct InputData;

class InventoryTabs : public Component {
public:
    enum Tabs : int { INVENTORY, STATS, QUESTS, BESTIARY, TRADE, BUYBACK };

    int currentTab = INVENTORY;
    // By tab. A button has the child "Open", which marks it; the trader's tabs have no page of their own.
    std::vector<Ref<SceneObject>> buttons, inventoryScreens;
    Ref<Image> Y_Long;  // fills while Y is held

    void ChangeTab(int index);
    void UpdateButtons();
    void SortBuybackInventory();
    void Disable_Y_process();

    void OnFrame() override;
    void OnDisable() override { Disable_Y_process(); }

private:
    InventoryManager& Inventory() const;
    int FirstShownFrom(int index) const;
    void AskToDiscardPoints(int index);
    void ReportTab(int tab) const;
    void ShowPage();
    void FillGrid();

    bool GoBack(InputData& input);
    bool HoldToDestroy(InputData& input);
    void PressItemButtons(const InputData& input);
    void PressQuickSlotButtons(const InputData& input);
    void PressQuestButtons(const InputData& input) const;

    bool y_press = false;
    float y_time = 0;
    int cachedSelectedIndex = -1;  // what was picked when the hold began
    bool mustReleaseY_ = false;
};

}  // namespace gloam
