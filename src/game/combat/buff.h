// A positive effect: a potion, a blessing, an enchantment's bonus.
#pragma once

#include "game/actors/character_classes.h"
#include "game/combat/effect_types.h"
#include "game/combat/i_effect.h"
#include "game/items/item_types.h"
#include "platform/common/color.h"

namespace gloam {

class Debuff;

class Buff : public IEffect {
public:
    BuffTypes buffType = BuffTypes::HP_reg;
    bool Passive = false;
    Shared<Debuff> debuffEffect;
    CharacterStats targetStat = CharacterStats::_null;
    WeaponTypesAdditional targetWeaponType = WeaponTypesAdditional::sword;
    Shared<Asset> customSO;  // the skill that the custom-skill kinds lend
    Color customColor;       // of the light, for the kinds that give one

    // The description with the lent skill and its attribute filled in; {0} and {1} are left for the value and time.
    std::string GetDescription() const;
    Shared<Buff> Copy() const;

    bool SameKind(const IEffect& other) const override;
    bool IsPassive() const override { return Passive; }
    Shared<IEffect> Duplicate() const override;
};

}  // namespace gloam
