// The catalogue of all item definitions by kind: the component of the template "ItemsDB".
#pragma once

#include "game/actors/character_classes.h"
#include "platform/scene/scene.h"

namespace gloam {

class SO_Item;
class SO_ItemBody;
class SO_ItemHead;
class SO_ItemShield;
class SO_ItemTrash;
class SO_ItemUsable;
class SO_ItemWeapon;

class ItemsDataBase : public Component {
public:
    using Weapons = std::vector<Shared<SO_ItemWeapon>>;
    using OffHands = std::vector<Shared<SO_ItemShield>>;

    static inline Ref<ItemsDataBase> Instance;  // the last one created in a scene

    std::vector<Shared<SO_ItemUsable>> usableItems;
    std::vector<Shared<SO_ItemUsable>> passiveItems;
    std::vector<Shared<SO_ItemTrash>> artifactItems;
    std::vector<Shared<SO_ItemHead>> equipmentHead;
    std::vector<Shared<SO_ItemBody>> equipmentBody;
    Weapons equipmentWeapon_WARRIOR, equipmentWeapon_ARCHER, equipmentWeapon_WIZARD, equipmentWeapon_HUNTER;
    Weapons equipmentWeapon_BERSERKER, equipmentWeapon_NECROMANCER;
    OffHands equipmentSecondWeapon_WARRIOR, equipmentSecondWeapon_ARCHER, equipmentSecondWeapon_WIZARD;
    OffHands equipmentSecondWeapon_HUNTER, equipmentSecondWeapon_NECROMANCER;
    std::vector<Shared<SO_Item>> defaultItems;

    std::vector<Shared<SO_Item>> items;  // working list: what the player owns

    // The catalogue on the template.
    static Ref<ItemsDataBase> Load();
    const Weapons& WeaponsOf(CharacterClasses heroClass) const;
    // Empty for the berserker, whose off hand takes a second weapon.
    const OffHands& OffHandsOf(CharacterClasses heroClass) const;

    void OnCreate() override { Instance = this; }
};

}  // namespace gloam
