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
class ChoseCharsManager;
class ItemsDataBase;
class SO_Item;
class SO_ItemBody;
class SO_ItemEquip;
class SO_ItemHead;
class SO_ItemRing;
class SO_ItemShield;
class SO_ItemTrash;
class SO_ItemWeapon;

class ItemsShopManager : public Component {
public:
    enum class ShopTabs { Attributes, Equipment, Items, Pets, Crystals };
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
    Shared<SO_ItemRing> Ring_1, Ring_2;
    Shared<SO_ItemTrash> Art_1, Art_2, Art_3;
    // The field shows the kept hero's piece, and must be reloaded before it is drawn again.
    bool needReload_Head = false, needReload_Body = false, needReload_SecondWeapon = false, needReload_Weapon = false;
    std::vector<Shared<SO_ItemEquip>> knownPieces;  // Of all kinds, in the catalogue's order.

    std::optional<Dung> dung;                   // The selected class's kept hero,
    std::vector<Shared<SO_Item>> dungHasItems;  // and that hero's bag.
    int maxConsumable = 8;                      // To a stack.

    // The screen; the tabs are in the order of ShopTabs.
    std::vector<Ref<Button>> tabs;
    Ref<SceneObject> AttributesScreen, PetStatsScreen;
    Shared<AudioClip> sfx_changeTabMain, sfx_changeTab;
    ShopTabs tab = ShopTabs::Attributes;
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

    // The screen (items_shop_manager.cpp)
    void OnCreate() override;
    void OnFirstFrame() override { initialized = true; }
    void OnFrame() override;
    void TabButton(int index);
    void UpdateSlotsScreen();
    void DrawSlots();

private:
    template <class Piece>
    void LoadPieces(const std::vector<Shared<Piece>>& catalogue, Shared<Piece>& loadout);
    void UpdateTabsImages();
    void UpdateShopDisplay();
};

}  // namespace gloam
