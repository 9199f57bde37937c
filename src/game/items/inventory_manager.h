// The inventory screen of one hero: gear, bag and the details of the picked item, and everything that moves an item
// between them, a trader, the storage chest, the forge and the floor. Equipping also works while it is closed.
#pragma once

#include "game/items/item_types.h"
#include "platform/scene/scene.h"

namespace gloam {

class Animator;
class AudioClip;
class Button;
class ButtonWithCheckmark;
class Character;
class Image;
class InventorySlot;
class ItemDetails;
class Label;
class SO_Item;
class UO_Shop;
class Widget;

class InventoryManager : public Component {
public:
    // With `sell`, picking an item in `def` offers it to the trader.
    enum class InventoryStates { def, chest, trade, buyback, crafting };
    enum class SortTypes { Type, Price, Efficiency, Quality };
    using Items = std::vector<Shared<SO_Item>>;

    Ref<Character> character;
    InventoryStates CurrentState = InventoryStates::def;
    bool sell = false;
    Ref<UO_Shop> activeShopObject;
    int selectedIndex = -1;   // a place in the list that the grid shows, or below zero a worn::Slot
    int curUsableIndex = 0;   // the quick slot under the pad's cursor
    bool destroyAll = false;  // what the destroy warning asks about
    bool autoUpdateStats = false;
    bool showInventoryDelay = false;  // the buttons that were pressed in this frame are spent
    SortTypes _sortType = SortTypes::Type;

    // Looks; the lists have an entry for each class, or each quality
    Ref<Image> bg_all, bg_itemDetails;
    std::vector<Color> bgColors, coopCharsColors, QualitiesColors;
    Color colorArtifacts, colorUsables, colorPassives;
    Ref<SceneObject> coopPlayerPrev, bonusChestObjectIcon;
    Ref<Image> coopPlayerColorImg, coopPlayerIcon;
    Ref<Label> coopPlayerID;
    Shared<AudioClip> InvOpenSound, InvCloseSound, EquipItemSound, UnequipItemSound, SelectItemSound, SellSound,
        RefusalSound;

    // Parts
    Ref<Widget> invSizeRect;  // holds the bag's slots
    Ref<SceneObject> equips;  // holds the worn slots
    Ref<SceneObject> usSlots;
    Ref<InventorySlot> detImage;
    Ref<ItemDetails> details;
    Ref<SceneObject> inputTips_pc, DestroyWarning;
    Ref<Button> butEquip, butDrop, butUse, butSell, butSellAll, butDestroy, butDestroyAll;
    Ref<Image> bar_HP, bar_MP;
    Ref<Label> txt_HP, txt_MP, txt_Coins, txt_Gems, txt_ListTitle, txt_Places;
    Ref<Animator> anim_Coins;
    Ref<SceneObject> sortButtonsContainer;  // the four kinds, then reverse, then automatic
    Ref<Image> sortTypePreview;

    // Showing and picking (inventory_manager.cpp)
    int playerID() const;
    bool HasCharacter() const { return static_cast<bool>(character); }
    Ref<Character> GetCharacter() const { return character; }
    bool IsShown() const { return Owner()->ActiveInHierarchy(); }
    bool IsInventoryFull() const;
    bool ShowsTraderList() const;
    bool IsSellingState() const { return sell && (CurrentState == InventoryStates::def || ShowsTraderList()); }
    void SetCharacter(Ref<Character> hero);
    void ShowPlayerPreview(Ref<Character> hero);
    void UpdateInventorySlots();
    void UpdateEquipedInteractable(bool defaultState);
    void DisplayInventory(const Items& itemsList, Shared<SO_Item> curItem);
    // Draws the grid's own list again, with the details of what is picked in it.
    void Redraw();
    void UpdateStats();
    void OnSlotDown(int index);
    void OnEquipDown(int index);
    Shared<SO_Item> GetItem();
    void InventoryNormalize();
    void Close();
    void OnPhysicsStep() override;

    // The details and the buttons beneath them (inventory_manager_actions.cpp)
    void DisplayItemDetails(Shared<SO_Item> item);
    static bool IsOffered(Ref<Button> button);
    bool OffersQuickSlots() const;

    // Equipping, using and dropping (inventory_manager_equip.cpp)
    void EquipThisItemButton();
    void EquipItem(Shared<SO_Item> item);
    void UnequipItem(EquipmentSlots slot);
    void UseItem();
    void SetUsableSlotButton(int index);
    void OnSlotDown_RightClick(int index);
    void OnSlotDown_MiddleClick(int index);
    void DropItemButton();
    void Drop(Shared<SO_Item> item, float dropDistanceModifier);
    void DropNotInventory(Shared<SO_Item> item);
    void DropFunction(Ref<SceneObject> tempDrop, float dropDistanceModifier);

    // Trade, the chest and the forge (inventory_manager_trade.cpp)
    void SellThis(int index);
    void SellThisButton() { SellThis(selectedIndex); }
    void SellAllItems();
    // Shows the sale refused: the sell button greyed out, and no selling all.
    void CantSell(int needLvl);
    void PutInChestConsumable(int count);
    // What one unit of an entry of the trader's list costs.
    int PurchasePrice(const SO_Item& item) const;

    // Destroying (inventory_manager_destroy.cpp)
    Items GetItemsALL();
    bool CanDestroyOrSellALL(Shared<SO_Item> item, int& count);
    void DestroyThis(Shared<SO_Item> item, int index);
    void QuickDestroy(Shared<SO_Item> item, int index);
    void DestroyWarningButton();
    void DestroyALL_WarningButton();
    void DestroyWarningConfirm();
    void DestroyWarningCancel();

    // Sorting (inventory_manager_sort.cpp)
    void ShowSortContainer(bool show);
    void ToggleSortContainer();
    void ShowSortButton(bool show);
    void SortContainerSet(int index);
    void UpdateSort();
    void SortInventoryFunction();
    static int OrderOnPrice(const Shared<SO_Item>& item);
    static int OrderOnType(const Shared<SO_Item>& item);
    static int OrderOnEfficiency(const Shared<SO_Item>& item);
    static int OrderOnQuality(const Shared<SO_Item>& item);

private:
    static int Money();
    static void Play(const Shared<AudioClip>& sound);
    static Shared<SO_Item> EntryOf(const Items& list, int index);

    void Init();
    Items& ShownList() const;
    void Pick(int index);
    void DrawWornSlots();
    // `customBorder` is the item's own inset, or -1 for the slot's; `border` frames the picture.
    void CreateChildImage(InventorySlot& slot, const Shared<SO_Item>& item, int customBorder, Color border) const;
    void CreateChildImage(InventorySlot& slot, const Shared<SO_Item>& item) const;
    void WritePrice(InventorySlot& slot, const Shared<SO_Item>& item) const;
    Color BorderColor(const Shared<SO_Item>& item) const;

    void OfferActions(const Shared<SO_Item>& item);
    void OfferSale(const Shared<SO_Item>& item);
    void OfferHandOver(const Shared<SO_Item>& item);
    void DrawBuyScreen(const Shared<SO_Item>& item);
    void DrawQuickSlots();
    bool CanUse(const Shared<SO_Item>& item) const;
    static bool IsPortalOutOfPlace(const Shared<SO_Item>& item);

    void TakeOut(int slot);
    void Wear(int bagIndex);
    void ShowGearOnHero();
    Vec2 FreeDropOffset(Vec2 from, float modifier) const;

    void Buy(int index, int units);
    void Sell(const Items& entries, bool wholeStacks);
    void PutInChest(int index);
    void AskHowMany(int index);
    void GiveToForge(int index);
    void FinishDeal();

    void AskToDestroy(bool all);
    void AfterDestroying();

    ButtonWithCheckmark& SortButton(int index) const;
    void SortStateButtonsUpdate();
    void SortStatePreviewUpdate();

    bool inited_ = false;
};

}  // namespace gloam
