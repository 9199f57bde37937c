/*
 * Handles the enchantments of weapons, armour and rings through one common list, although each
 * kind of gear keeps its own typed vector. Each function finds out what it was given by casting,
 * so a kind it does not know gives an empty list or false instead of an error. Assign is the one
 * writer here, and Refill does its filtering.
 */
#include "game/economy/gear_effects.h"

#include "game/combat/buff.h"
#include "game/items/item_effect.h"
#include "game/items/item_kinds.h"

namespace gloam::gear_effects {
namespace {

// Effects of another kind are dropped: one weapon effect and two armour effects refilled into a
// weapon leave one. The list is cleared first, so it must not be the one being read.
template <class Kind>
void Refill(std::vector<Shared<Kind>>& held, const List& effects) {
    held.clear();
    for (const Shared<ItemEffect>& effect : effects) {
        if (effect.As<Kind>()) held.push_back(effect.As<Kind>());
    }
}

}  // namespace

List DefaultsOf(const Shared<SO_ItemEquip>& gear) {
    if (const auto weapon = gear.As<SO_ItemWeapon>())
        return List(weapon->defaultEffects.begin(), weapon->defaultEffects.end());
    if (const auto armor = gear.As<SO_ItemArmor>())
        return List(armor->defaultEffects.begin(), armor->defaultEffects.end());
    return {};
}

// Compares paths rather than pointers, so another object with the same path counts as well.
bool IsDefault(const Shared<SO_ItemEquip>& gear, const ItemEffect& effect) {
    return std::ranges::any_of(DefaultsOf(gear), [&](const auto& own) { return own->path == effect.path; });
}

bool Suits(const Shared<SO_ItemEquip>& gear, const Shared<ItemEffect>& effect) {
    return (gear.As<SO_ItemWeapon>() && effect.As<ItemEffectWeapon>()) ||
           (gear.As<SO_ItemArmor>() && effect.As<ItemEffectArmor>());
}

bool HasKindOf(const Shared<SO_ItemEquip>& gear, const Shared<ItemEffect>& effect) {
    if (!Suits(gear, effect)) return false;
    // Suits has matched gear and effect by now, so the casts below cannot come back empty.
    if (const auto weapon = gear.As<SO_ItemWeapon>()) return weapon->ItemContainsEffect(*effect.As<ItemEffectWeapon>());
    return gear.As<SO_ItemArmor>()->ItemContainsEffect(*effect.As<ItemEffectArmor>());
}

void Assign(const Shared<SO_ItemEquip>& gear, const List& effects) {
    if (const auto weapon = gear.As<SO_ItemWeapon>()) Refill(weapon->effects, effects);
    if (const auto armor = gear.As<SO_ItemArmor>()) Refill(armor->effects, effects);
    if (const auto ring = gear.As<SO_ItemRing>()) Refill(ring->RingResultEffects, effects);
}

Shared<Sprite> IconOf(const ItemEffect& effect) {
    return effect.UseEffectDescription && effect.effectBuff ? effect.effectBuff->icon : effect.Icon;
}

}  // namespace gloam::gear_effects
