// A weapon: a damage range, a critical chance and a speed, with weapon enchantments.
#pragma once

#include "game/items/so_item_equip.h"

namespace gloam {

class ItemEffectWeapon;

class SO_ItemWeapon : public SO_ItemEquip {
public:
    float _damageMin = 0;
    float _damageMax = 0;
    int CriticalChance = 0;  // percent, 0..20
    float _speedAttack = 0;  // -5..5
    CharacterClasses characterClass = CharacterClasses::WARRIOR;
    WeaponTypes weaponType = WeaponTypes::melee;
    WeaponTypesAdditional weaponTypeAdditional = WeaponTypesAdditional::sword;
    bool rightHand = false;
    bool twoHanded = false;
    std::vector<Shared<ItemEffectWeapon>> defaultEffects;
    std::vector<Shared<ItemEffectWeapon>> effects;
    std::vector<Shared<ItemEffectWeapon>> allPossibleEffects;  // the pool of random ones

    float Damage() const;  // one roll
    // A roll shifted toward the top by `modToMaxChance`, in a range whose ends are moved; all in percent.
    float GetDamage(float modToMaxChance, float minMod, float maxMod) const;
    float MiddleDamage() const { return (_damageMin + _damageMax) / 2; }
    float SpeedAttack() const;
    void SetSpeedAttack(float value);
    void SetSpeedAttackReal(float value);
    void SetCriticalChanceReal(int value);

    bool ItemContainsEffect(const ItemEffectWeapon& effect) const;
    bool ItemContainsEffect(WeaponEffects kind) const;
    void ChangeQuality(Qualities quality, bool AddEffects, bool addPrice) override;
    void NormalizeEffects() override;
    void AddRandomEffect(int count) override;
    void ResetEffects() override { effects = defaultEffects; }
    std::vector<Shared<ItemEffect>> CurrentEffects() const override;
    int NormalEffectsCount() const override;
    bool HasDefaultEffects() const override { return !defaultEffects.empty(); }

protected:
    void ScaleForQuality(float factor) override;
};

}  // namespace gloam
