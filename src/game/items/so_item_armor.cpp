/*
 * Connects the armour kinds' enchantment lists to the quality change in SO_ItemEquip. The list
 * work itself is done by the enchantments helpers.
 */
#include "game/items/so_item_armor.h"

#include "game/items/enchantment_list.h"

namespace gloam {

REFLECT(SO_ItemArmor, SO_ItemEquip) {
    FIELDS(defaultEffects, effects, allEffects);
}
REFLECT(SO_ItemPlating, SO_ItemArmor) {
    FIELDS(Armor);
}

bool SO_ItemArmor::ItemContainsEffect(const ItemEffectArmor& effect) const {
    return static_cast<bool>(enchantments::FindMatch(effects, effect));
}

// The price flag is ignored: Reforge always applies the price of the new quality.
void SO_ItemArmor::ChangeQuality(Qualities quality, bool AddEffects, bool /*addPrice*/) {
    Reforge(quality, AddEffects);
}

void SO_ItemArmor::NormalizeEffects() {
    enchantments::Normalize(effects, NormalEffectsCount());
}

// If the pool cannot deliver, the kind makes up for the whole count through Compensate.
void SO_ItemArmor::AddRandomEffect(int count) {
    if (!enchantments::AddFromPool(effects, allEffects, count)) Compensate(count);
}

std::vector<Shared<ItemEffect>> SO_ItemArmor::CurrentEffects() const {
    return {effects.begin(), effects.end()};
}

// A RARE3 piece with one default effect has room for 2 + 1 = 3.
int SO_ItemArmor::NormalEffectsCount() const {
    return static_cast<int>(Quality) + Count(defaultEffects);
}

void SO_ItemPlating::ScaleForQuality(float factor) {
    Armor = TruncateToInt(Armor * factor);
}

void SO_ItemPlating::Compensate(int count) {
    Armor = TruncateToInt(enchantments::RoundToTenth(enchantments::ArmorCompensation(count) * Armor));
}

}  // namespace gloam
