// The shop of the hero selection, where a hero is fitted out before a raid. All that it owns is one stored counter per
// item, under the item's name, which the hero reads on the first floor:
//   a consumable, passive item or artifact: 0 not offered, 1 offered, n holds n - 1 in stock;
//   equipment: 0 not found, 1 to 99 known, 100 + k in the loadout with k uses left, -k bought but laid aside.
#pragma once

#include <optional>

#include "game/actors/character_classes.h"
#include "game/items/item_types.h"
#include "game/saving/dung.h"
#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class Button;
class BuyButton;
class ChoseCharsManager;
class EffectIcon;
class HiringController;
class Image;
class Label;
class ScrollView;
class SO_ItemUsable;
class Sprite;
class WarningConsumable;
class ItemsDataBase;
class SO_Item;
class SO_ItemBody;
class SO_ItemEquip;
class SO_ItemHead;
class SO_ItemShield;
class SO_ItemWeapon;

class ItemsShopManager : public Component {
public:
    enum class ShopTabs { Attributes, Equipment, Items, Pets, Crystals };
    enum class ItemsTabs { Potions, Food, Unique, Passive, Artifacts };
    enum class equipmentTypes { Head, Body, Weapon, SecondWeapon };

    struct Slot {
        Ref<Button> button;
        Ref<Image> border, icon, silhouette;
        Ref<Label> count;
        Ref<SceneObject> badge, effects;
    };

    static constexpr int kEquipmentTypes = 4;
    static constexpr int kBagSlots = 8;
    static constexpr int kInLoadout = 100;
    static inline Ref<ItemsShopManager> Instance;

    Ref<ChoseCharsManager> CCManager;
    Ref<ItemsDataBase> SO_ItemsDB;

    // The loadout, the weapons by class. A field holds the piece's definition, or a copy of what the kept hero wears.
    Shared<SO_ItemHead> Head;
    Shared<SO_ItemBody> Body;
    std::array<Shared<SO_ItemWeapon>, kCharacterClassCount> Weapons;
    std::array<Shared<SO_ItemShield>, kCharacterClassCount> SecondWeapons;
    Shared<SO_ItemWeapon> SecondWeapon_BERSERKER;
    // By type: the field shows the kept hero's piece, and must be reloaded before it is drawn again.
    std::array<bool, kEquipmentTypes> needReload{};
    std::vector<Shared<SO_ItemEquip>> knownPieces;  // Of all kinds, in the catalogue's order.

    std::optional<Dung> dung;                   // The selected class's kept hero,
    std::vector<Shared<SO_Item>> dungHasItems;  // and that hero's bag.
    int maxConsumable = 8;                      // To a stack.

    // The screen. Tabs and the four main slots are in the order of their enumerations.
    std::vector<Ref<Button>> tabs, itemsTabsButtons;
    Ref<SceneObject> AttributesScreen, EquipmentShopScreen, InventorySlotsScreen, PetStatsScreen;
    Ref<SceneObject> NewUsables, NewArts, keptTrinkets;
    std::vector<Slot> slots, equipmentSlots, ringSlots, artifactSlots;
    Ref<SceneObject> Shop, itemsTabsBar, BuyWarning;
    Ref<ScrollView> ScrollShop;
    Ref<Label> Title, footnote, warningText;
    Ref<HiringController> HiringScreen;
    Ref<gloam::WarningConsumable> WarningConsumable;
    Ref<BuyButton> BuyButtonGO;
    Ref<EffectIcon> effectPrefab;
    Shared<Sprite> gemIcon;
    Shared<AudioClip> SfxOpenShop, SfxCloseShop, SfxBuyItem, sfx_warningShow, sfx_warningCancel;
    Shared<AudioClip> sfx_changeTabMain, sfx_changeTab;

    ShopTabs tab = ShopTabs::Attributes;
    ItemsTabs itemsTabCur = ItemsTabs::Potions;
    equipmentTypes equipmentTab = equipmentTypes::Head;
    bool initialized = false;

    // The stock and the loadout (items_shop_manager_stock.cpp)
    void DefaultItems() const;
    void LoadBuyed();
    void LoadPassiveItems();
    void ReloadSlot(EquipmentSlots slot);
    void ReloadSlotsAll();
    void ReloadItems();
    // The runs that a newly bought piece lasts.
    static int UsesOf(const SO_ItemEquip& piece);

    // Tabs, pages and the pad (items_shop_manager.cpp)
    void OnCreate() override;
    void OnFirstFrame() override { initialized = true; }
    void OnFrame() override;
    void TabButton(int index);
    void TabButtonShop(int index);
    void TabButtonShop_changeValue(int modifier);
    void ShowShop(bool show);
    void UpdateSlotsScreen();
    void ShowHelp() const;

    // The bag and the equipment slots (items_shop_manager_slots.cpp)
    void DrawSlots();
    void UpdateEquipmentSlots();

    // The lists (items_shop_manager_lists.cpp)
    void ShowEquipmentShop(int index);
    void ShowPetsList();

    // Buying and selling (items_shop_manager_deals.cpp). An index is a place in the open list's catalogue.
    void BuyItemButton(int index);
    void BuyEquipmentButton(int index);
    void BuyPetButton(int index);
    void SlotBut(int index);
    void WarningComplete();
    void CloseWarning();
    void Button_CloseHiringScreen();
    // In gems; what is given back is refunded at the same price.
    static int PriceOf(const Shared<SO_Item>& item, int units = 1);

private:
    using Items = std::vector<Shared<SO_Item>>;

    // What the open question is about.
    struct Deal {
        int gems = 0;  // To be paid.
        std::function<void()> deliver;
        bool keepsListOpen = false;
    };

    template <class Piece>
    void LoadPieces(const std::vector<Shared<Piece>>& catalogue, Shared<Piece>& loadout);

    static int Gems();
    void PlayOnceShown(const Shared<AudioClip>& clip) const;
    void UpdateShopDisplay();
    void RefreshHero();
    bool AnswerDialogs();
    void NavigateList();
    void NavigatePages();
    void MarkPadEntry();

    Shared<SO_ItemEquip> Loadout(equipmentTypes type) const;
    void SetLoadout(equipmentTypes type, const Shared<SO_Item>& piece);
    DungItem* KeptRecord(equipmentTypes type);
    std::string BadgeKey(equipmentTypes type) const;
    void DrawEquipmentSlot(equipmentTypes type);
    void DrawKept(const Slot& slot, const DungItem& record) const;

    Items ItemCatalogue() const;
    Items PieceCatalogue() const;
    bool CanBuy(const Shared<SO_Item>& item) const;
    std::string PetKey(int kind) const;
    void OpenList(const char* titleTerm, bool withTabs);
    BuyButton& AddEntry(int index, const Shared<Sprite>& icon, void (ItemsShopManager::*onClick)(int));
    void ShowItemsList();
    void ListPiece(int index, const Shared<SO_ItemEquip>& piece);
    void GamepadShopSelection() const;

    void Propose(Deal deal);
    void ShowWarning(const std::string& text, Deal deal);
    void ShowWarningConsumable(const Shared<SO_ItemUsable>& item);
    void OfferService(const Shared<SO_ItemUsable>& service);
    void OfferSale(equipmentTypes type);
    void SellKept(const Shared<SO_Item>& item);
    void StoreKeptHero(const Dung& hero) const;
    void PutInLoadout(const Shared<SO_ItemEquip>& piece, int uses);
    void ChoosePet(const std::string& key) const;
    void RestoreSelection() const;

    std::optional<Deal> deal_;
    float warningDelay_ = 0;  // The real time before which a confirmation is ignored.
    Ref<SceneObject> prevSelected_, listOpener_;
};

}  // namespace gloam
