// The screen of a storage chest, which keeps items between runs. Every put and take is stored at once.
#pragma once

#include "game/economy/run_price.h"
#include "platform/scene/scene.h"
#include "platform/widgets/control.h"

namespace gloam {

class AudioClip;
class Button;
class Character;
class ChestItemSlot;
class Label;
class SO_Item;

class ChestContainer : public Component {
public:
    static inline Ref<ChestContainer> Instance;

    Ref<SceneObject> cells;  // Its children are the cells, in order.
    Ref<SceneObject> warningGO;
    Ref<Button> BtnSlot_Gold, BtnSlot_Gems;
    Ref<Label> PriceSlot_Gold, PriceSlot_Gems;
    Ref<SceneObject> defaultSelected;
    Shared<AudioClip> sfx_onShow, sfx_onHide, sfx_onBuyCell;

    Ref<Character> tempCharacter;
    std::string tempCustomID;
    int selectedIndex = 0;  // The cell that is being filled or emptied.
    float waitDelay = 0;    // The real time before which input is ignored.

    void Initialize(Ref<Character> character, const std::string& chestCustomID);
    void ShowChest_SFX() const;
    void HideChest();
    void UpdateNavigation(Control::Navigation mode) const;
    void UpdateSelection() const;
    ChestItemSlot& Slot(int index) const;

    // The press on an unlocked cell: takes what is in it, or asks what to put there.
    void BtnSlot_PutItem(int index);
    void GetConsumables(int count);
    void PutInTheChest_Item(Shared<SO_Item> item);

    RunPrice NextCellPrice() const;
    void ShowBuySlotWarning();
    void HideBuySlotWarning();
    void BuySlot_Gold() { BuySlot(true); }
    void BuySlot_Gems() { BuySlot(false); }

    void OnEnable() override { Instance = this; }
    void OnFrame() override;

private:
    int UnlockedCells() const;
    void Store(const Shared<SO_Item>& item) const;
    void HandOut(const Shared<SO_Item>& item, int units);
    void BuySlot(bool inGold);
};

}  // namespace gloam
