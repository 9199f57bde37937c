/*
 * Turns a weapon into an off-hand item and scales that item's numbers. Init copies the weapon's
 * looks, price and effects and makes Armor out of its damage. ScaleForQuality and Compensate later
 * multiply what is there, so Init must come first or its figure replaces theirs.
 */
#include "game/items/so_item_shield.h"

#include "game/combat/buff.h"
#include "game/items/enchantment_list.h"
#include "game/items/so_item_weapon.h"
#include "platform/render/sprite.h"

namespace gloam {

REFLECT_ENUM(SO_ItemShield::Types, _Def, CrossBow);
REFLECT(SO_ItemShield, SO_ItemArmor) {
    FIELDS(Armor, DamageDefence, characterClass, characterClasses, effectsWeapon, newPetsBuff, AltProjectileSprite,
           type);
}
REFLECT(SO_ItemShield_Alt, SO_ItemShield) {}

namespace {
constexpr float kOffHandDamageShare = 0.25f;  // of the sum of the weapon's least and greatest damage
}

void SO_ItemShield::Init(const SO_ItemWeapon& item) {
    Name = item.Name;
    titleLocalized = item.titleLocalized;
    descriptionLocalized = item.descriptionLocalized;
    descriptionShortLocalized = item.descriptionShortLocalized;
    PriceNormal = item.Price();
    Icon = item.Icon;
    Quality = item.Quality;
    characterClass = item.characterClass;
    // A weapon of 10 to 14 gives 24 * 0.25 = 6. The clamp comes before the truncation, so even the
    // weakest weapon gives 1.
    Armor = std::trunc(Clamp((item._damageMin + item._damageMax) * kOffHandDamageShare, 1, 100));
    EquipSprite = item.EquipSprite;
    itemClass = ItemsClasses::Arrow;
    effectsWeapon = item.effects;
}

void SO_ItemShield::ScaleForQuality(float factor) {
    Armor = std::trunc(Armor * factor);
}

void SO_ItemShield::Compensate(int count) {
    const float factor = enchantments::HandItemCompensation(count);
    // Rounding to a tenth first keeps a product such as 6.9999 from being cut to 6; it becomes 7.
    Armor = std::trunc(enchantments::RoundToTenth(factor * Armor));
    DamageDefence = enchantments::RoundToTenth(factor * DamageDefence);
}

Shared<ItemEffect> SO_ItemShield::PostfixEffect() const {
    // The weapon's effects name the item only while it has none of its own.
    if (Quality != Qualities::COMMON1 && effects.empty() && !effectsWeapon.empty()) return effectsWeapon.back();
    return SO_ItemEquip::PostfixEffect();
}

}  // namespace gloam
