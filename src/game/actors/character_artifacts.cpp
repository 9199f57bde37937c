// Artifacts, rings and curses. Putting one on adds its numbers to the hero; taking it off subtracts the same numbers.
#include "game/actors/controller.h"
#include "game/actors/hero_dial.h"
#include "game/combat/buff.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/items/item_effect.h"
#include "game/items/so_item_trash.h"
#include "game/player/ui_right_top_bar.h"
#include "game/world/minimap_fow_controller.h"
#include "game/world_objects/circle_of_spheres_controller.h"
#include "game/world_objects/hidden_object_alt_sprite.h"

namespace gloam {
namespace {

using Kind = ArtifactEffects;
using C = Character;

// Added to the first circle's current angle, so that the spheres of a second circle do not start
// on top of those of the first.
constexpr float kSecondSpheresAngle = 45;
constexpr float kLeastMirror = 0.01f;

// Which of an effect's numbers a row adds.
enum class Amount { first, second, wholeSecond, value, one };

// One number that an effect of this kind adds to the hero. The scale converts the item's number
// into the field's unit: a drop chance of 5 adds 5 * 0.5 = 2.5. A scale of -1 makes it a loss.
struct Row {
    Kind kind;
    HeroDial dial;
    float scale = 1;
    Amount amount = Amount::first;
};

// A kind may have several rows, and all of them apply: RingEff_UpDmg_DownDef with value1 10 and
// value2 5.5 adds 10 to ring_maxDamagePercentMod and -5 to ring_defMod. Kinds that only flip a
// switch or bring an object have no row here and are handled in SetWorn.
constexpr Row kRows[] = {
    {Kind::AddHP, {&C::hpMod}},
    {Kind::AddMP, {&C::mpMod}},
    {Kind::AddDamage, {&C::damageMod_Value}},
    {Kind::AddSpeed_move, {&C::art_moveSpeed}},
    {Kind::AddDropChance, {&C::art_itemDropChanceMod}, 0.5f},
    {Kind::AddSpherePower, {&C::art_spheresMod_hp}},
    {Kind::AddSpherePower, {&C::art_spheresMod_mp}},
    {Kind::RareAdd_HpReg, {&C::art_hpRegMod}, 0.1f},
    {Kind::RareAdd_MpReg, {&C::art_mpRegMod}, 0.1f},
    {Kind::_IgnoreArmorSpeed, {&C::art_armorSpeedAnti}},
    {Kind::_DamageMirror, {&C::mirrorDamageMod}, 0.01f},
    {Kind::_ViewRange, {&C::ViewMod}},
    {Kind::AddArmor, {&C::armorMod}},
    {Kind::ReduceViewRange, {&C::ViewModReducePercent}, 0.01f},
    {Kind::RingSteel_shieldAdditionalHP, {&C::ringEff_hpShieldsCount}, 1, Amount::one},
    {Kind::RingSteel_shieldAdditionalHP, {&C::ring_additionalHP_max}},
    {Kind::RingSteel_shieldAdditionalHP, {&C::ring_shieldRestoreTime}, 1, Amount::second},
    {Kind::RingShine_qualityChance, {&C::ringEff_qualityChance}},
    {Kind::RingBone_createShadows, {&C::ring_chanceToRessurectShadow}},
    {Kind::RingBone_createShadows, {&C::ring_chanceToRessurectShadowLive}, 1, Amount::second},
    {Kind::RingEff_xpPercent, {&C::ring_xpPercentMod}},
    {Kind::RingEff_HpRegPercent, {&C::ring_restoreHpPercentMod}},
    {Kind::RingEff_MpRegPercent, {&C::ring_restoreMpPercentMod}},
    {Kind::RingEff_pushAttackPercent, {&C::ring_pushAttackPercentMod}},
    {Kind::RingEff_maxWeaponDmgChance, {&C::ring_maxWeaponDmgChance}},
    {Kind::RingEff_HpMaxPercent, {&C::ring_maxHpPercentMod}},
    {Kind::RingEff_MpMaxPercent, {&C::ring_maxMpPercentMod}},
    {Kind::RingEff_maxDamagePercent, {&C::ring_maxDamagePercentMod}},
    {Kind::RingSnake_ignoreDamage, {&C::ring_chanceToIgnoreDamage}},
    {Kind::RingGold_CoinsMagnetAndBonus, {&C::ringEff_coinsMagnetCount}, 1, Amount::one},
    {Kind::RingGold_CoinsMagnetAndBonus, {&C::coinsPrice}},
    {Kind::RingEff_resistPoisPertPercent, {&C::ring_resistPoisAndPert}},
    {Kind::RingEff_fireShield, {&C::ring_mirrorFireDamage}},
    {Kind::RingEff_HpAndMpModPercent, {&C::ring_maxHpPercentMod}},
    {Kind::RingEff_HpAndMpModPercent, {&C::ring_maxMpPercentMod}},
    {Kind::RingEff_UpDmg_DownDef, {&C::ring_maxDamagePercentMod}},
    {Kind::RingEff_UpDmg_DownDef, {&C::ring_defMod}, -1, Amount::wholeSecond},
    {Kind::RingEff_UpDef_DownDmg, {&C::ring_defMod}},
    {Kind::RingEff_UpDef_DownDmg, {&C::ring_maxDamagePercentMod}, -1, Amount::wholeSecond},
    {Kind::RingEff_UpDef_DownSpeed, {&C::ring_defModForArmor}},
    {Kind::RingEff_UpDef_DownSpeed, {&C::ring_slowModForArmor}, 1, Amount::value},
    {Kind::RingEff_MinAndMaxWeaponDamage, {&C::ring_minAndMaxWeapDmgMod}},
    {Kind::RingEff_AddDamageFromSkillPoints, {&C::ring_dmgModForSkillPoint}},
    {Kind::RingEff_AuraSlow, {&C::ring_Aura_enemiesSlow}},
    {Kind::RingEff_AuraAntiUndead, {&C::ring_Aura_dmgPercentForUndead}},
    {Kind::RingEff_AuraAntiHumanoid, {&C::ring_Aura_dmgPercentForHumanoid}},
    {Kind::RingEff_AddDefenceFromSkillPoints, {&C::ring_defModForSkillPoint}},
    {Kind::AddCoinsPrice, {&C::coinsPrice}},
    {Kind::AddDamageDealAndGetPercent, {&C::damageModPersent}, 1, Amount::value},
    {Kind::AddDamageDealAndGetPercent, {&C::getDamageModPersent}, 1, Amount::value},
    {Kind::ChanceInvertDamage, {&C::chanceInvertDamage}, 1, Amount::value},
    {Kind::ReduceTrapsDamage, {&C::reduceTrapsDmg}, 1, Amount::value},
    {Kind::TorchRegEffs, {&C::bonfireRegEffects}, 1, Amount::value},
};

// The kinds whose target depends on the effect's attribute.
struct StatRow {
    Kind kind;
    CharacterStats stat;
    HeroDial dial;
};

// Kind and attribute must both match. A pair without a row adds nothing, as with RingEff_statPower
// for AGL.
constexpr StatRow kStatRows[] = {
    {Kind::AddStat, CharacterStats::STR, {&C::Att_Strength_Mod}},
    {Kind::AddStat, CharacterStats::AGL, {&C::Att_Agility_Mod}},
    {Kind::AddStat, CharacterStats::END, {&C::Att_Endurance_Mod}},
    {Kind::AddStat, CharacterStats::INT, {&C::Att_Intelegence_Mod}},
    {Kind::RingEff_statPower, CharacterStats::STR, {&C::ring_statBonus_STR}},
    {Kind::RingEff_statPower, CharacterStats::END, {&C::ring_statBonus_END}},
    {Kind::RingEff_statPower, CharacterStats::INT, {&C::ring_statBonus_INT}},
};

// The whole amounts are cut towards zero, so 7.9 counts as 7, while `second` keeps its fraction.
// `value` belongs to the effect itself and not to its level. Amount::one takes the default branch,
// which makes its field a count of worn effects instead of a sum of their strengths.
float AmountOf(const ItemEffectArtifact& effect, Amount amount) {
    switch (amount) {
        case Amount::first: return std::trunc(effect.Level().value1);
        case Amount::second: return effect.Level().value2;
        case Amount::wholeSecond: return std::trunc(effect.Level().value2);
        case Amount::value: return effect.value;
        default: return 1;
    }
}

// A sign of 1 puts the numbers on and -1 takes them off. Nothing remembers what was added: the
// amounts are worked out again on removal, so an effect's level and values must not change while
// it is worn, or a remainder stays on the hero.
void AddNumbers(Character& hero, const ItemEffectArtifact& effect, int sign) {
    for (const Row& row : kRows) {
        if (row.kind == effect.effect) row.dial.Add(hero, sign * row.scale * AmountOf(effect, row.amount));
    }
    for (const StatRow& row : kStatRows) {
        if (row.kind == effect.effect && row.stat == effect.targetStat)
            row.dial.Add(hero, sign * AmountOf(effect, Amount::first));
    }
    // Needed when putting on as well: two effects of 60 percent would otherwise add up to 1.2.
    hero.ViewModReducePercent = Clamp01(hero.ViewModReducePercent);
    // The rest tidies up after a removal. The rows are already subtracted, so HP_max() is the
    // lowered maximum: 120 health under a maximum that fell from 130 to 110 becomes 110.
    if (sign > 0) return;
    // As when a buff that raised it ends: what the lost maximum held goes with it.
    hero.HP = std::min(hero.HP, hero.HP_max());
    hero.art_itemDropChanceMod = std::max(hero.art_itemDropChanceMod, 0.f);
    hero.art_armorSpeedAnti = std::max(hero.art_armorSpeedAnti, 0);
    // Adding and subtracting hundredths can leave a tiny rest, which would keep the mirror from
    // being exactly off.
    if (effect.effect == Kind::_DamageMirror && hero.mirrorDamageMod < kLeastMirror) hero.mirrorDamageMod = 0;
}

// Fills the hero's own field through the reference and makes at most one object for it: while one
// is there, a further call changes nothing. The object starts inactive, so wearing the ring does
// not yet show it.
void AttachHidden(Ref<SceneObject>& instance, Ref<SceneObject> source, Ref<SceneObject> parent) {
    if (instance || !source) return;
    instance = Instantiate(source, parent);
    instance->SetLocalPosition({});
    instance->SetActive(false);
}

// A new ring starts as a broken shield does.
void SetRingShield(Character& hero, const ItemEffectArtifact& effect, bool worn) {
    if (worn) {
        // With a restore time of 30, a charge of 0 drops to -30 and has to climb back. A second
        // ring lowers it again by its own time.
        hero.ring_additionalHP -= effect.Level().value2;
        return AttachHidden(hero.ringEff_shieldAddHP_Go, effect.valueGO, hero.Figure());
    }
    // AddNumbers has already lowered the count, so zero means that the last such ring is off. The
    // maximum and the time are then set to exactly zero, free of rounding remainders.
    if (hero.ringEff_hpShieldsCount <= 0) {
        hero.ringEff_hpShieldsCount = 0;
        hero.ring_additionalHP_max = hero.ring_shieldRestoreTime = 0;
        // The field is emptied along with the object, so that AttachHidden makes a new one for the
        // next ring.
        Destroy(std::exchange(hero.ringEff_shieldAddHP_Go, {}));
    }
    // Fits the charge to the rings that remain: of two rings with 20 points each, a charge of 40
    // falls to 20. With no ring left both limits are zero, and so is the charge.
    hero.ring_additionalHP = Clamp(hero.ring_additionalHP, -hero.ring_shieldRestoreTime, hero.ring_additionalHP_max);
}

void SetSpheres(Character& hero, const ItemEffectArtifact& effect, bool worn) {
    const Ref<SceneObject> first = hero.ringEff_smokeSpheres1;
    // The second circle goes before the first, so the second field is filled only while the first
    // one is.
    if (!worn)
        return Destroy(
            std::exchange(hero.ringEff_smokeSpheres2 ? hero.ringEff_smokeSpheres2 : hero.ringEff_smokeSpheres1, {}));
    if (!effect.Level().customGO) return;

    const Ref<SceneObject> spheres =
        Instantiate(effect.Level().customGO, hero.Position(), first ? first->Angle() + kSecondSpheresAngle : 0);
    // The circle is not made a child of the hero. It has to be kept across scenes on its own
    // account and finds its hero through parentCharacter.
    spheres->KeepAcrossScenes();
    const auto circle = spheres->GetComponent<CircleOfSpheresController>();
    circle->parentCharacter = &hero;
    circle->sphereDamagePercent = AmountOf(effect, Amount::first);
    // Fills the first free field. When both are taken, the new circle replaces the second, and the
    // exchange hands the old one over for destruction.
    Destroy(std::exchange(first ? hero.ringEff_smokeSpheres2 : hero.ringEff_smokeSpheres1, spheres));
}

void SetMinimap(Character& hero, bool worn) {
    hero.art_Minimap = worn;
    if (GameManager::Instance && GameManager::Instance->rightBar) GameManager::Instance->rightBar->UpdMinimapLvl();
    // ShowFow gets false only when the artifact is worn and bld_map is not 0. Either one alone is
    // not enough.
    if (MinimapFowController::Instance)
        MinimapFowController::Instance->ShowFow(!worn || FileBasedPrefs::GetInt("bld_map") == 0);
}

void SetCompass(Character& hero, bool worn) {
    hero.art_compass = worn;
    // Reaches only the secrets that are in the scene at this moment; art_compass keeps the state
    // beyond that.
    for (const Ref<SceneObject>& secret : Scene::FindAllWithTag("HiddenObject")) {
        if (const auto look = secret->GetComponent<HiddenObjectAltSprite>()) look->ChangeSpriteType(worn);
    }
}

// effectsForAllPets holds one entry for each worn effect. Two effects with the same buff make two
// entries, and RemoveFirst takes away just one, so the other stays listed.
void SetPetEffect(Character& hero, const Shared<Buff>& buff, bool worn) {
    if (!buff) return;
    if (worn) {
        hero.ctrl->AddEffect_Pets(buff);
        hero.effectsForAllPets.push_back(buff);
    } else {
        hero.ctrl->RemoveEffect_Pets(buff);
        RemoveFirst(hero.effectsForAllPets, buff);
    }
}

// The numbers go first, because SetRingShield relies on the count, maximum and restore time being
// up to date. The switch then does what cannot be written as a sum.
void SetWorn(Character& hero, const ItemEffectArtifact& effect, bool worn) {
    AddNumbers(hero, effect, worn ? 1 : -1);
    switch (effect.effect) {
        case Kind::_Minimap: return SetMinimap(hero, worn);
        case Kind::_CompassShowHidden: return SetCompass(hero, worn);
        case Kind::AddPetsEffect: return SetPetEffect(hero, effect.effectBuff, worn);
        case Kind::RingSteel_shieldAdditionalHP: return SetRingShield(hero, effect, worn);
        case Kind::RingSmoke_spheres: return SetSpheres(hero, effect, worn);
        case Kind::RingEff_ignoreMechanisms: hero.ringEff_ignoreMechanisms = worn; return;
        case Kind::RingEff_DisableMinAndMaxWeaponDamage: hero.ringEff_disableMinMaxWeapDamage = worn; return;
        case Kind::RingEff_AuraAntiUndead:
            return AttachHidden(hero.ringAuraOnMe_antiUndead, effect.valueGO, hero.Owner());
        case Kind::RingEff_AuraAntiHumanoid:
            return AttachHidden(hero.ringAuraOnMe_antiHumanoid, effect.valueGO, hero.Owner());
        // Kinds that their rows describe in full end here.
        default: return;
    }
}

// The curse's type serves as the index into kCursed, so the array must keep the order of that
// enum; a type outside it is ignored. A curse lowers its attribute, hence the subtraction: with
// sign 1 a value of 3 takes 3 away, and with -1 it gives the 3 back.
void ShiftCurses(Character& hero, const std::vector<Shared<ItemEffectCurse>>& curses, int sign) {
    constexpr std::array kCursed{&C::Att_Strength_Mod, &C::Att_Agility_Mod, &C::Att_Endurance_Mod,
                                 &C::Att_Intelegence_Mod};
    for (const auto& curse : curses) {
        if (curse && HasIndex(kCursed, static_cast<int>(curse->Type)))
            hero.*kCursed[static_cast<int>(curse->Type)] -= sign * curse->value;
    }
}

}  // namespace

void Character::EquipArtifact(Shared<ItemEffectArtifact> effect) {
    if (effect) SetWorn(*this, *effect, true);
}

void Character::UnequipArtifact(Shared<ItemEffectArtifact> effect) {
    if (effect) SetWorn(*this, *effect, false);
}

// Empty entries may stand in the list; the overload for a single effect skips them.
void Character::EquipArtifact(const std::vector<Shared<ItemEffectArtifact>>& effectsList) {
    for (const auto& effect : effectsList) EquipArtifact(effect);
}

void Character::UnequipArtifact(const std::vector<Shared<ItemEffectArtifact>>& effectsList) {
    for (const auto& effect : effectsList) UnequipArtifact(effect);
}

void Character::EquipArtifact(Shared<SO_ItemTrash> item) {
    if (item && item->Artifact) EquipArtifact(item->ArtEffects);
}

// Tests the same flag as EquipArtifact, so that exactly what was added is taken off. The flag and
// the list of effects must therefore stay unchanged while the item is worn.
void Character::UnequipArtifact(Shared<SO_ItemTrash> item) {
    if (item && item->Artifact) UnequipArtifact(item->ArtEffects);
}

void Character::AddCurses(const std::vector<Shared<ItemEffectCurse>>& curses) {
    ShiftCurses(*this, curses, 1);
}

void Character::RemoveCurses(const std::vector<Shared<ItemEffectCurse>>& curses) {
    ShiftCurses(*this, curses, -1);
}

}  // namespace gloam
