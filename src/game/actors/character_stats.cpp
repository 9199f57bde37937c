// A hero's attributes, and what follows from them and from the gear.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/core/game_manager.h"
#include "game/items/so_item_body.h"
#include "game/items/so_item_head.h"
#include "game/items/so_item_shield.h"
#include "game/items/so_item_weapon.h"

namespace gloam {
namespace {

constexpr float kBareBlock = 0.7f;
constexpr float kOpenView = 4;
constexpr float kOpenWideView = 4.65f;
constexpr float kRingBonusPerFloor = 5;

// What a ring makes of unspent levels; the floor limits it.
float FromUnspentLevels(float perLevel, int levels) {
    // On dungeon level 3 the limit is 15, so 2 per level at level 100 makes 20 and is cut to 15.
    // Without a game manager the limit is 0 and the bonus vanishes.
    const float limit = GameManager::Instance ? kRingBonusPerFloor * GameManager::Instance->curDungLvl : 0;
    return Clamp(perLevel * levels * 0.1f, 0, limit);
}

// A berserker's second weapon and an archer's arrows add to the damage.
float OffHandDamage(const Character& hero) {
    // The hero's class decides here, whereas ArmorDefence asks for the class of the item in the
    // same slot.
    const bool counts = hero.charClass == CharacterClasses::BERSERKER || hero.charClass == CharacterClasses::ARCHER;
    return counts && hero.Shield ? hero.Shield->Armor : 0;
}

}  // namespace

int Character::Att_Endurance() const {
    return _attEndurance + Att_Endurance_Mod + GetPassiveParam(PerkKind::stats_END);
}

int Character::Att_Strength() const {
    return _attStrength + Att_Strength_Mod + GetPassiveParam(PerkKind::stats_STR);
}

int Character::Att_Agility() const {
    return _attAgility + Att_Agility_Mod + GetPassiveParam(PerkKind::stats_AGL);
}

int Character::Att_Intelegence() const {
    return _attIntelegence + Att_Intelegence_Mod + GetPassiveParam(PerkKind::stats_INT);
}

int Character::Attribute(CharacterStats stat) const {
    switch (stat) {
        case CharacterStats::STR: return Att_Strength();
        case CharacterStats::AGL: return Att_Agility();
        case CharacterStats::END: return Att_Endurance();
        case CharacterStats::INT: return Att_Intelegence();
        default: return 0;
    }
}

float Character::CriticalChance() const {
    return criticalChance + (Weapon ? Weapon->CriticalChance : 0) + critChanceMod;
}

float Character::AttackSpeed() const {
    // Agility 10 adds 0.5 for a nimble hero and 0.3 for another, on top of the 1 that a hero
    // without a weapon starts from.
    return 1 + (Weapon ? Weapon->SpeedAttack() / 5 : 0) + Att_Agility() * (IsNimble() ? 0.05f : 0.03f);
}

float Character::Damage() const {
    // The floor of 0.1 holds for the flat part alone, before strength is added, so strong negative
    // modifiers cannot eat into what strength gives.
    const float base = std::max(damageMod_Value + attackDamage + GetPassiveParam(PerkKind::stats_DmgPhys), 0.1f);
    const float perStrength = charClass == CharacterClasses::BERSERKER ? 0.75f : 0.5f;
    const float muscle = Att_Strength() * perStrength * PlusPercent(ring_statBonus_STR);
    // `damageMod` is a fraction, while the two beside it are percentages, and all three are summed
    // before multiplying. With base 10, muscle 10, `damageMod` 0.2 and `damageModPersent` 30, and
    // nothing from rings, the result is 20 * 1.5 = 30.
    return (base + muscle + FromUnspentLevels(ring_dmgModForSkillPoint, lvl)) *
           (1 + damageMod + (ring_maxDamagePercentMod + damageModPersent) / 100);
}

// Gives the place of the bonus within the hero instead of its value, so one switch serves whoever
// needs the field. Kinds without a bonus yield null, which callers must test before applying it to
// an object.
int HeroModifiers::*Character::WeaponTypeBonus(WeaponTypesAdditional kind) {
    switch (kind) {
        case WeaponTypesAdditional::sword: return &Character::eff_weaponTypeDmg_sword;
        case WeaponTypesAdditional::dagger: return &Character::eff_weaponTypeDmg_dagger;
        case WeaponTypesAdditional::axe: return &Character::eff_weaponTypeDmg_axe;
        case WeaponTypesAdditional::bow: return &Character::eff_weaponTypeDmg_bow;
        case WeaponTypesAdditional::staff: return &Character::eff_weaponTypeDmg_staff;
        case WeaponTypesAdditional::wand: return &Character::eff_weaponTypeDmg_wand;
        default: return nullptr;
    }
}

float Character::WeaponTypeDamageMod() const {
    const auto bonus = Weapon ? WeaponTypeBonus(Weapon->weaponTypeAdditional) : nullptr;
    // The field holds a percentage: 25 becomes 0.25. Dividing by a float matters, because the
    // fields are ints and would otherwise truncate to 0 below 100.
    return bonus ? this->*bonus / 100.f : 0;
}

float Character::WeaponDamage() const {
    float roll = 0;
    if (Weapon) {
        // The ring swaps the roll for the weapon's middle damage. Without a weapon the roll stays
        // 0 and just the off hand counts.
        roll = ringEff_disableMinMaxWeapDamage
                   ? Weapon->MiddleDamage()
                   : Weapon->GetDamage(ring_maxWeaponDmgChance, -ring_minAndMaxWeapDmgMod, ring_minAndMaxWeapDmgMod);
    }
    // The weapon type's bonus raises the roll but not the off hand. A roll of 20 with `damageMod`
    // 0.1 and a type bonus of 0.25 gives 27, an off hand of 10 gives 11, and the ring's percentage
    // then applies to 38.
    return (roll * (1 + damageMod + WeaponTypeDamageMod()) + OffHandDamage(*this) * (1 + damageMod)) *
           PlusPercent(ring_maxDamagePercentMod);
}

float Character::WeaponDamageNormalized() const {
    // The sum of both bounds, which the 0.5 below turns into their average: 10 and 20 give 15 when
    // the other modifiers are 0. GetDamage is not called, so ring effects on the roll play no
    // part.
    const float span = Weapon ? Weapon->_damageMin + Weapon->_damageMax : 0;
    return (span * (damageMod + 0.5f + WeaponTypeDamageMod()) + OffHandDamage(*this)) *
           PlusPercent(ring_maxDamagePercentMod);
}

float Character::BlockDefence() const {
    return Shield ? Shield->DamageDefence : kBareBlock;
}

float Character::ArmorDefence() const {
    const float shield = Shield && Shield->characterClass == CharacterClasses::WARRIOR ? Shield->Armor : 0;
    const float worn = (Body ? Body->Armor : 0) + shield + (Head ? Head->Armor : 0);
    // `ring_defModForArmor` scales the worn pieces alone, `ring_defMod` the whole sum. Without
    // rings, intelligence 10 on a hero who is no caster, `armorMod` 2 and 20 of worn armor make 5
    // + 2 + 20 = 27.
    return PlusPercent(ring_defMod) *
           (Att_Intelegence() * (IsCaster() ? 1 : 0.5f) + armorMod + worn * PlusPercent(ring_defModForArmor) +
            FromUnspentLevels(ring_defModForSkillPoint, lvl));
}

float Character::FOV_perkMod() const {
    return PlusPercent(GetPassiveParam(PerkKind::stats_viewField));
}

float Character::FOV_normal() const {
    // A helmet sets its own view, and `ViewModReducePercent` is a fraction that moves it towards
    // the bareheaded one: from 3, a value of 0.5 gives 3.5. The blend is unclamped, so values
    // above 1 go past the open view.
    const float view = Head ? LerpUnclamped(Head->FOW_main, kOpenView, ViewModReducePercent) : kOpenView;
    return FOV_perkMod() * (view + (torch ? 0.4f : 0) + ViewMod * 0.1f);
}

float Character::FOV_mod() const {
    // The same blend from a wider base, but the torch and `ViewMod` add less here, so they narrow
    // the gap between the two views: bareheaded it is 0.65, with a torch 0.55, before the perk's
    // factor.
    const float view = Head ? LerpUnclamped(Head->FOW_mod, kOpenWideView, ViewModReducePercent) : kOpenWideView;
    return FOV_perkMod() * (view + (torch ? 0.3f : 0) + ViewMod * 0.05f);
}

}  // namespace gloam
