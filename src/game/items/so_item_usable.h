// A consumable, which stacks, or a passive item, which works while it is carried.
#pragma once

#include "game/items/so_item.h"

namespace gloam {

class Buff;
class Character;

class SO_ItemUsable : public SO_Item {
public:
    enum class UsableTypes { _none, Food, Potion, Enhancement, FightConsumable, Rune, CraftIngredient, SummonCreature };

    Shared<Buff> effect;
    bool passive = false;
    bool destroyOnUsePassive = false;  // a passive item that is spent as it takes effect
    int count = 1;
    Shared<AudioClip> useSound;
    bool foodType = false;
    UsableTypes usableType = UsableTypes::_none;
    bool canAddInQuickSlots = true;
    Shared<SO_Item> forge_customResult;

    int Price() const override { return PriceNormal; }
    int PriceSellAll() const { return PriceSell() * count; }

    // An alchemist gets more out of a potion.
    float PotencyFor(const Character& hero) const;
    Shared<Buff> EffectFor(const Character& hero) const;

protected:
    SaleTerms Sale() const override;
    std::string ShortDescription() const override;
};

}  // namespace gloam
