// What helmets, body armour and off-hand items share: lists of armour enchantments.
#pragma once

#include "game/items/so_item_equip.h"

namespace gloam {

class ItemEffectArmor;

class SO_ItemArmor : public SO_ItemEquip {
public:
    std::vector<Shared<ItemEffectArmor>> defaultEffects;
    std::vector<Shared<ItemEffectArmor>> effects;
    std::vector<Shared<ItemEffectArmor>> allEffects;  // the pool of random ones

    bool ItemContainsEffect(const ItemEffectArmor& effect) const;
    void ChangeQuality(Qualities quality, bool AddEffects, bool addPrice) override;
    void NormalizeEffects() override;
    void AddRandomEffect(int count) override;
    void ResetEffects() override { effects = defaultEffects; }
    std::vector<Shared<ItemEffect>> CurrentEffects() const override;
    int NormalEffectsCount() const override;
    bool HasDefaultEffects() const override { return !defaultEffects.empty(); }

protected:
    // Makes up for `count` enchantments that the pool could not give.
    virtual void Compensate(int count) = 0;
};

// Helmets and body armour, whose armour is a whole number of points.
class SO_ItemPlating : public SO_ItemArmor {
public:
    int Armor = 0;

protected:
    void ScaleForQuality(float factor) override;
    void Compensate(int count) override;
};

}  // namespace gloam
