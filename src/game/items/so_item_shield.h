// An off-hand item: a shield, a book, a hand crossbow or a quiver. Its `Armor` is armour for a warrior, mana for a
// caster and damage for an archer or a berserker.
#pragma once

#include "game/items/so_item_armor.h"

namespace gloam {

class Buff;
class ItemEffectWeapon;
class SO_ItemWeapon;

class SO_ItemShield : public SO_ItemArmor {
public:
    enum class Types { _Def, CrossBow };

    float Armor = 0;
    float DamageDefence = 0;                                      // the factor on blocked damage
    CharacterClasses characterClass = CharacterClasses::WARRIOR;  // whom it drops for
    std::vector<CharacterClasses> characterClasses;               // who may wear it
    std::vector<Shared<ItemEffectWeapon>> effectsWeapon;
    Shared<Buff> newPetsBuff;
    Shared<Sprite> AltProjectileSprite;
    Types type = Types::_Def;

    // Makes this item stand for a weapon held in the off hand.
    void Init(const SO_ItemWeapon& item);

protected:
    void ScaleForQuality(float factor) override;
    void Compensate(int count) override;
    Shared<ItemEffect> PostfixEffect() const override;
};

class SO_ItemShield_Alt : public SO_ItemShield {};

}  // namespace gloam
