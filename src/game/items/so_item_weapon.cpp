/*
 * Rolls a weapon's damage, keeps its speed and critical chance in bounds, and manages its
 * enchantments through the shared enchantments helpers. ChangeQuality hands over to Reforge, while
 * AddRandomEffect draws from the weapon's pool and falls back on raising the damage through
 * ScaleForQuality.
 */
#include "game/items/so_item_weapon.h"

#include "game/items/enchantment_list.h"

namespace gloam {

REFLECT(SO_ItemWeapon, SO_ItemEquip) {
    FIELDS(_damageMin, _damageMax, CriticalChance, _speedAttack, characterClass, weaponType, weaponTypeAdditional,
           rightHand, twoHanded, defaultEffects, effects, allPossibleEffects);
}

namespace {
constexpr float kTopSpeed = 5;
constexpr int kTopCriticalChance = 20;
}  // namespace

float SO_ItemWeapon::Damage() const {
    return Random::Range(_damageMin, _damageMax);
}

float SO_ItemWeapon::GetDamage(float modToMaxChance, float minMod, float maxMod) const {
    // The shift moves both ends up, and the clamp below cuts back to the unshifted range. With
    // damage 10 to 20, a shift of 50 and no other mods, the roll runs from 15 to 30 and all above
    // 20 becomes 20, so about two rolls in three hit the top.
    const float roll = Random::Range(_damageMin * (1 + (modToMaxChance + minMod) / 100),
                                     _damageMax * (1 + (modToMaxChance + maxMod) / 100));
    return std::max(std::min(roll, _damageMax * (1 + maxMod / 100)), _damageMin * (1 + minMod / 100));
}

float SO_ItemWeapon::SpeedAttack() const {
    return _speedAttack / kTopSpeed;
}

void SO_ItemWeapon::SetSpeedAttack(float value) {
    // Takes a share of the top speed, the inverse of SpeedAttack: 0.4 is stored as 2. It does not
    // clamp, whereas SetSpeedAttackReal takes the stored scale and does.
    _speedAttack = value * kTopSpeed;
}

void SO_ItemWeapon::SetSpeedAttackReal(float value) {
    _speedAttack = Clamp(value, -kTopSpeed, kTopSpeed);
}

void SO_ItemWeapon::SetCriticalChanceReal(int value) {
    CriticalChance = Clamp(value, 0, kTopCriticalChance);
}

bool SO_ItemWeapon::ItemContainsEffect(const ItemEffectWeapon& effect) const {
    return static_cast<bool>(enchantments::FindMatch(effects, effect));
}

bool SO_ItemWeapon::ItemContainsEffect(WeaponEffects kind) const {
    return std::ranges::any_of(effects, [kind](const auto& own) { return own->effect == kind; });
}

void SO_ItemWeapon::ChangeQuality(Qualities quality, bool AddEffects, bool /*addPrice*/) {
    Reforge(quality, AddEffects);
}

void SO_ItemWeapon::NormalizeEffects() {
    enchantments::Normalize(effects, NormalEffectsCount());
}

void SO_ItemWeapon::AddRandomEffect(int count) {
    // When the pool yields nothing, the weapon gets more damage in place of the effects.
    if (!enchantments::AddFromPool(effects, allPossibleEffects, count)) {
        ScaleForQuality(enchantments::HandItemCompensation(count));
    }
}

std::vector<Shared<ItemEffect>> SO_ItemWeapon::CurrentEffects() const {
    return {effects.begin(), effects.end()};
}

int SO_ItemWeapon::NormalEffectsCount() const {
    return static_cast<int>(Quality) + Count(defaultEffects);
}

void SO_ItemWeapon::ScaleForQuality(float factor) {
    _damageMin = enchantments::RoundToTenth(_damageMin * factor);
    _damageMax = enchantments::RoundToTenth(_damageMax * factor);
}

}  // namespace gloam
