// The derived stats of every creature. A hero adds its attributes, rings and perks; for anyone else those terms vanish.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/controller.h"
#include "game/items/so_item_shield.h"

namespace gloam {
namespace {

// What a class gets from the attribute that it lives by.
constexpr float kFavouredFactor = 1.5f;
// Measured on the 0 to 100 scale of HP_persent, not as a fraction.
constexpr float kLowHealthPercent = 30;
// It is compared with a squared length, so a direction shorter than about 0.32 counts as standing.
constexpr float kStandingSqrSpeed = 0.1f;

float Favoured(bool favoured) {
    return favoured ? kFavouredFactor : 1;
}

// The class factor and the ring scale only the endurance term, and the perk's points are added
// flat. With 20 endurance a warrior starts from 30 before the ring, and another class from 20.
float HealthBonus(const Character& hero) {
    const bool warrior = hero.charClass == CharacterClasses::WARRIOR;
    return hero.Att_Endurance() * Favoured(warrior) * PlusPercent(hero.ring_statBonus_END) +
           hero.GetPassiveParam(PerkKind::stats_HP);
}

// A caster's shield lends its armour as flat mana, outside the class factor and the ring. Without
// a shield, or for another class, that term is 0.
float ManaBonus(const Character& hero) {
    const float focus = hero.IsCaster() && hero.Shield ? hero.Shield->Armor : 0;
    return focus + hero.Att_Intelegence() * Favoured(hero.IsCaster()) * PlusPercent(hero.ring_statBonus_INT) +
           hero.GetPassiveParam(PerkKind::stats_MP);
}

}  // namespace

// Until NetConfirm() holds, modifiers and attributes are left out, though the ring still scales
// hpMax. The floor of 1 keeps the maximum positive however low hpMod falls: for a creature that is
// no hero, 50 with a modifier of -60 gives 1, not -10.
float Creature::HeroHP_max() const {
    const Ref<Character> hero = AsHero();
    const float bonus = NetConfirm() ? hpMod + (hero ? HealthBonus(*hero) : 0) : 0;
    return std::max(1.f, (hpMax + bonus) * (hero ? PlusPercent(hero->ring_maxHpPercentMod) : 1));
}

// Built like the health maximum, but it may reach 0: a stMax of 10 with an mpMod of -15 gives 0
// for anyone but a hero.
float Creature::HeroST_max() const {
    const Ref<Character> hero = AsHero();
    const float bonus = NetConfirm() ? mpMod + (hero ? ManaBonus(*hero) : 0) : 0;
    return std::max(0.f, (stMax + bonus) * (hero ? PlusPercent(hero->ring_maxMpPercentMod) : 1));
}

float Creature::HP_persent() const {
    return HP / HP_max() * 100;
}

// The limit is the maximum at the time of the call, so raise the maximum first when both must
// grow. Reaching 0 here does not kill; FixedUpdateTick tests for that.
void Creature::SetHP_cur(float value) {
    HP = Clamp(value, 0, HP_max());
}

void Creature::SetST_cur(float value) {
    ST = Clamp(value, 0, ST_max());
}

void Creature::SetBaseStats(float baseHealth, float baseStamina) {
    hpMax = baseHealth;
    stMax = baseStamina;
}

// With 20 endurance a warrior gains 0.4 and another class 0.2. The ring scales the whole sum, the
// base rate included.
float Creature::HeroHP_reg() const {
    const Ref<Character> hero = AsHero();
    if (!hero) return hp_reg;
    const float perEndurance = hero->charClass == CharacterClasses::WARRIOR ? 0.02f : 0.01f;
    return (hp_reg + hero->Att_Endurance() * perEndurance + hero->art_hpRegMod) *
           PlusPercent(hero->ring_restoreHpPercentMod);
}

// Only the base rate is kept from going negative. The hpReg_mod that FixedUpdateTick adds can
// still turn regeneration into a loss.
void Creature::SetHP_reg(float value) {
    hp_reg = std::max(value, 0.f);
}

float Creature::HeroST_reg() const {
    const Ref<Character> hero = AsHero();
    if (!hero) return st_reg;
    const float perIntelligence = hero->IsCaster() ? 0.03f : 0.02f;
    return (st_reg + hero->Att_Intelegence() * perIntelligence + hero->art_mpRegMod) *
           PlusPercent(hero->ring_restoreMpPercentMod);
}

void Creature::SetST_reg(float value) {
    st_reg = std::max(value, 0.f);
}

// A level 10 hero gets Round(3.3) = 3 from the level, and 8 agility adds 12 if the class is
// nimble. The ring scales the resistance buff along with the rest.
float Creature::PoisonMaxFull() const {
    const float base = PoisonMax + buff_poisonResist;
    const Ref<Character> hero = AsHero();
    if (!hero) return base;
    const float trained = Round(hero->realLvl * 0.33f) + hero->Att_Agility() * Favoured(hero->IsNimble());
    return (base + trained) * PlusPercent(hero->ring_resistPoisAndPert);
}

// The level's share is not rounded here, unlike that of poison: level 10 adds about 3.33.
float Creature::PertificationMaxFull() const {
    const float base = PertificationMax + buff_stoneResist;
    const Ref<Character> hero = AsHero();
    if (!hero) return base;
    const float trained =
        hero->realLvl / 3.f + hero->Att_Strength() * Favoured(hero->charClass == CharacterClasses::BERSERKER);
    return (base + trained) * PlusPercent(hero->ring_resistPoisAndPert);
}

// The clamp lets the gauge land exactly on its maximum, which is what AddPoison tests for.
void Creature::SetPoisonCur(float value) {
    pois = Clamp(value, 0, PoisonMaxFull());
}

void Creature::SetPertificationCur(float value) {
    pert = Clamp(value, 0, PertificationMaxFull());
}

// lessMpOnLowHp is a divisor, so a value of 2 turns a price of 10 into 5. The test above 0
// prevents a division by zero, and at exactly 30 percent health the full price still holds.
float Creature::GetManaPrice(float value) const {
    const Ref<Character> hero = AsHero();
    if (hero && hero->lessMpOnLowHp > 0 && HP_persent() < kLowHealthPercent) value /= hero->lessMpOnLowHp;
    return std::max(value, 0.f);
}

// The low health discount comes first, inside GetManaPrice, and the standing discount multiplies
// what is left. Only a hero gets either.
float Creature::GetAttackPrice(float modifier) const {
    float price = GetManaPrice(attackSTPrice * modifier);
    const Ref<Character> hero = AsHero();
    if (hero && IsStanding()) price *= MinusPercent(hero->GetPassiveParam(PerkKind::special_onStay_mpPriceReduce));
    return std::max(price, 0.f);
}

// Without a controller the direction is zero, so IsStanding() is then true.
Vec2 Creature::Direction() const {
    return ctrl ? ctrl->Direction() : Vec2{};
}

bool Creature::IsStanding() const {
    return Direction().SqrLength() < kStandingSqrSpeed;
}

}  // namespace gloam
