/*
 * Exposes the item catalogue's lists to reflection and picks the weapon or off-hand list for a
 * hero class. Load reads the component on the template and does not go through Instance, which is
 * set when a component is created.
 */
#include "game/items/items_data_base.h"

#include "game/items/so_item_body.h"
#include "game/items/so_item_head.h"
#include "game/items/so_item_shield.h"
#include "game/items/so_item_trash.h"
#include "game/items/so_item_usable.h"
#include "game/items/so_item_weapon.h"

namespace gloam {

// The working list `items` is not among the reflected fields.
REFLECT(ItemsDataBase, Component) {
    FIELDS(usableItems, passiveItems, artifactItems, equipmentHead, equipmentBody, defaultItems);
    FIELDS(equipmentWeapon_WARRIOR, equipmentWeapon_ARCHER, equipmentWeapon_WIZARD, equipmentWeapon_HUNTER,
           equipmentWeapon_BERSERKER, equipmentWeapon_NECROMANCER);
    FIELDS(equipmentSecondWeapon_WARRIOR, equipmentSecondWeapon_ARCHER, equipmentSecondWeapon_WIZARD,
           equipmentSecondWeapon_HUNTER, equipmentSecondWeapon_NECROMANCER);
}

Ref<ItemsDataBase> ItemsDataBase::Load() {
    return Content::Template("ItemsDB")->GetComponent<ItemsDataBase>();
}

const ItemsDataBase::Weapons& ItemsDataBase::WeaponsOf(CharacterClasses heroClass) const {
    // The class number is the index, so this order must match CharacterClasses. A number outside
    // the six entries makes at() throw. The array holds addresses, so the caller gets a reference
    // into this component, not a copy.
    const std::array lists{&equipmentWeapon_WARRIOR, &equipmentWeapon_ARCHER,    &equipmentWeapon_WIZARD,
                           &equipmentWeapon_HUNTER,  &equipmentWeapon_BERSERKER, &equipmentWeapon_NECROMANCER};
    return *lists.at(static_cast<int>(heroClass));
}

const ItemsDataBase::OffHands& ItemsDataBase::OffHandsOf(CharacterClasses heroClass) const {
    // Static, because a reference to it is returned. It also fills the berserker's place, which
    // keeps the necromancer at index 5.
    static const OffHands kNone;
    const std::array lists{&equipmentSecondWeapon_WARRIOR,
                           &equipmentSecondWeapon_ARCHER,
                           &equipmentSecondWeapon_WIZARD,
                           &equipmentSecondWeapon_HUNTER,
                           &kNone,
                           &equipmentSecondWeapon_NECROMANCER};
    return *lists.at(static_cast<int>(heroClass));
}

}  // namespace gloam
