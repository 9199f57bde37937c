// The bag and the equipment slots: what the hero will take along, and before that what the kept hero brought back.
#include "game/base/chose_chars_manager.h"
#include "game/combat/effect_icon.h"
#include "game/core/file_based_prefs.h"
#include "game/economy/items_shop_manager.h"
#include "game/items/bag.h"
#include "game/items/item_effect.h"
#include "game/items/item_kinds.h"
#include "game/items/items_data_base.h"
#include "game/saving/dungeon_saving.h"
#include "game/ui/menu_tools.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

constexpr Color kBagIconColor = menu::Grey(0.5f);

// In the order of the types.
constexpr std::array kWornAt{EquipmentSlots::Head, EquipmentSlots::Body, EquipmentSlots::Weapon,
                             EquipmentSlots::Shield};

// Resets every part but the icon's colour, so nothing of the former item remains. Border colour
// and effect icons must therefore be set after this call. A null item leaves just the silhouette.
void Fill(const ItemsShopManager::Slot& slot, const Shared<SO_Item>& item, const std::string& caption = "") {
    slot.icon->sprite = item ? item->Icon : nullptr;
    slot.border->color = colors::kClear;
    slot.count->SetText(caption);
    menu::Clear(slot.effects);
    menu::Show(slot.silhouette, !item);
}

// Null for a missing record as well as for one with an empty path, so callers need not tell the
// two apart.
Shared<SO_Item> DefinitionOf(const DungItem* record) {
    return record && !record->path.empty() ? DungeonSaving::ResourcesLoad_Item(record->path) : nullptr;
}

}  // namespace

void ItemsShopManager::DrawSlots() {
    const Items& stock = SO_ItemsDB->items;
    for (int index = 0; index < Count(slots); ++index) {
        // Kept items take the first slots and the stock follows. With two kept items, slot 1 gives
        // -1 and shows a kept one, while slot 2 gives 0 and shows the first of the stock.
        const int place = index - Count(dungHasItems);
        if (place < 0) {
            Fill(slots[index], dungHasItems[index]);
            slots[index].border->color = colors::kWhite;
        } else {
            const Shared<SO_Item> item = HasIndex(stock, place) ? stock[place] : nullptr;
            Fill(slots[index], item, item.As<SO_ItemUsable>() ? ToText(bag::UnitsIn(item)) : "");
        }
        slots[index].icon->color = kBagIconColor;
    }
}

// Head and body are shared by all classes, while weapons and off-hand pieces are held per class.
// The berserker's off hand has a field of its own because it holds a weapon, not a shield.
Shared<SO_ItemEquip> ItemsShopManager::Loadout(equipmentTypes type) const {
    if (type == equipmentTypes::Head) return Head;
    if (type == equipmentTypes::Body) return Body;
    if (type == equipmentTypes::Weapon) return Weapons.at(CCManager->classIndex);
    if (CCManager->SelectedClass() == CharacterClasses::BERSERKER) return SecondWeapon_BERSERKER;
    return SecondWeapons.at(CCManager->classIndex);
}

// A cast to another kind gives null, so a null piece empties the slot. For the off hand both
// fields are written: a weapon fills the berserker's and empties the shield, and a shield does the
// reverse.
void ItemsShopManager::SetLoadout(equipmentTypes type, const Shared<SO_Item>& piece) {
    if (type == equipmentTypes::Head) Head = piece.As<SO_ItemHead>();
    if (type == equipmentTypes::Body) Body = piece.As<SO_ItemBody>();
    if (type == equipmentTypes::Weapon) Weapons.at(CCManager->classIndex) = piece.As<SO_ItemWeapon>();
    if (type != equipmentTypes::SecondWeapon) return;
    SecondWeapon_BERSERKER = piece.As<SO_ItemWeapon>();
    SecondWeapons.at(CCManager->classIndex) = piece.As<SO_ItemShield>();
}

// Null without a kept hero.
DungItem* ItemsShopManager::KeptRecord(equipmentTypes type) {
    if (!dung) return nullptr;
    DungItem* offHand = CCManager->SelectedClass() == CharacterClasses::BERSERKER ? &dung->shieldWeapon : &dung->shield;
    // The order follows equipmentTypes. The pointer leads into `dung`, so it must not be held past
    // the next assignment to that.
    return std::array{&dung->head, &dung->body, &dung->weapon, offHand}.at(static_cast<int>(type));
}

// Matches how the loadout is shared: one badge for all classes on head and body, one per class on
// weapon and off hand.
std::string ItemsShopManager::BadgeKey(equipmentTypes type) const {
    if (type == equipmentTypes::Head) return "NewHead";
    if (type == equipmentTypes::Body) return "NewBody";
    return Format(type == equipmentTypes::Weapon ? "NewWeapon{0}" : "NewShield{0}",
                  EnumName(CCManager->SelectedClass()));
}

void ItemsShopManager::UpdateEquipmentSlots() {
    // Fetched first, because the drawing below reads it through KeptRecord.
    dung = CCManager->Hero().KeptHero();
    for (int type = 0; type < kEquipmentTypes; ++type) DrawEquipmentSlot(static_cast<equipmentTypes>(type));

    const Slot& offHand = equipmentSlots.at(static_cast<int>(equipmentTypes::SecondWeapon));
    const auto weapon = Loadout(equipmentTypes::Weapon).As<SO_ItemWeapon>();
    // The loop above has just set needReload, so this holds only for a kept two-handed weapon.
    // That weapon is then drawn in the off hand as well, over what the loop put there, and the
    // button is locked.
    const bool bothHands = needReload[static_cast<int>(equipmentTypes::Weapon)] && weapon && weapon->twoHanded;
    const bool nothingToOffer = CCManager->SelectedClass() == CharacterClasses::BERSERKER && !SecondWeapon_BERSERKER;
    offHand.button->interactable = !bothHands && !nothingToOffer;
    if (!offHand.button->interactable) offHand.badge->SetActive(false);
    if (bothHands) Fill(offHand, weapon);

    keptTrinkets->SetActive(dung.has_value());
    if (!dung) return;
    DrawKept(ringSlots.at(0), dung->ring1);
    DrawKept(ringSlots.at(1), dung->ring2);
    DrawKept(artifactSlots.at(0), dung->art1);
    DrawKept(artifactSlots.at(1), dung->art2);
    DrawKept(artifactSlots.at(2), dung->art3);
}

void ItemsShopManager::DrawEquipmentSlot(equipmentTypes type) {
    const int index = static_cast<int>(type);
    const Slot& slot = equipmentSlots.at(index);
    const Shared<SO_Item> kept = DefinitionOf(KeptRecord(type));
    // The exchange stores whether a kept piece is here now and answers whether one was here
    // before. A former one is taken out before ReloadSlot, which leaves the loadout untouched when
    // no bought piece is worn.
    if (std::exchange(needReload[index], static_cast<bool>(kept))) {
        SetLoadout(type, {});
        ReloadSlot(kWornAt[index]);
    }
    slot.badge->SetActive(!dung && FileBasedPrefs::GetInt(BadgeKey(type)) == 1);
    if (kept) {
        SetLoadout(type, CopyOf(kept));
        return DrawKept(slot, *KeptRecord(type));
    }
    const Shared<SO_ItemEquip> piece = Loadout(type);
    // A counter of kInLoadout + 7 on a piece with 10 uses is captioned 7/10.
    Fill(slot, piece, piece ? Format("{0}/{1}", FileBasedPrefs::GetInt(piece->Name) - kInLoadout, UsesOf(*piece)) : "");
}

void ItemsShopManager::DrawKept(const Slot& slot, const DungItem& record) const {
    const Shared<SO_Item> item = record.path.empty() ? nullptr : DungeonSaving::ItemFrom(record);
    Fill(slot, item);
    const auto gear = item.As<SO_ItemEquip>();
    if (!gear) return;
    // Fill has cleared the border, so the colour of the quality comes after it.
    slot.border->color = SO_ItemEquip::QualityColor(gear->Quality);
    gear->NormalizeEffects();
    // A ring's own power is what its picture already shows.
    const int first = gear.As<SO_ItemRing>() && gear->HasDefaultEffects() ? 1 : 0;
    const std::vector<Shared<ItemEffect>> effects = gear->CurrentEffects();
    // A ring with its default effects and three effects in all starts at 1 and gets two icons.
    for (int index = first; index < Count(effects); ++index)
        Instantiate(effectPrefab, slot.effects)->Init(effects[index]);
}

}  // namespace gloam
