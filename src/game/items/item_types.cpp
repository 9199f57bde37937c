/*
 * Gives the reflection system the names of the item enumerations, whose types are declared in the
 * matching header. Each list pairs one enumeration with its enumerators. Several names, such as
 * Shield, Amulet, Book and _addEffect, occur in more than one list, so a name identifies a value
 * only together with its enumeration.
 */
#include "game/items/item_types.h"

#include "platform/reflect/enumeration.h"

namespace gloam {

// Item code uses the number behind a quality as a table index and as a count of enchantments.
// COMMON1 is 0 and LEGENDARY5 is 4, one less than the digit in the name, so moving an enumerator
// would shift prices, colours and effect counts.
REFLECT_ENUM(Qualities, COMMON1, UNCOMMON2, RARE3, EPIC4, LEGENDARY5, SET7, ARTIFACT, USABLE, PASSIVE, Mythical6);
REFLECT_ENUM(ItemsClasses, Usable, Melee, Distance, Shield, Arrow, Book, Armor, Helmet, Amulet, Ring, Trash, _OBLIVION,
             _OBLIVIONGREAT, _ADD_XP, _ADD_XP_GREAT, Alternative);
// Rings is the default slot of equipment, and every copied ring is put back into it.
REFLECT_ENUM(EquipmentSlots, Rings, Head, Amulet, Shield, Body, Weapon, Bow, Arrows, Staff, Book);
REFLECT_ENUM(WeaponTypes, melee, bows, stuffs, meleeLunge);
REFLECT_ENUM(WeaponTypesAdditional, sword, dagger, axe, hammer, spear, bow, crossbow, staff, wand);
// The enumerators with a leading underscore are registered like the others; the underscore is part
// of the name.
REFLECT_ENUM(ArmorEffect, mirror, stoneForce, asceticism, bloodAssassin, life, speed_inBattle, speed_outBattle,
             defence_undead, defence_demons, defence_animals, defence_humanoid, _addEffect, defence_traps_15);
REFLECT_ENUM(WeaponEffects, damageFire, damagePoison, damageMagic, damageCurse, damageMod_Undead, damageMod_Demons,
             vamp_hp, vamp_mp, destroyContainers, slowly, trauma, stan, xp_mod, bossKilling, murderer, antimagic,
             reaper, pain, hunter, _addEffect, _addEffectTarget, addXpOneHitKill, firstPunch, giantSlayer, frostChance,
             damageMod_Animals, ressurectSkeleton, stunningChance, DamageSummons, IgnoreArmor, MeleeZoneMod,
             FullHpDmgMod);
REFLECT_ENUM(ArtifactEffects, AddHP, AddMP, AddDamage, AddSpeed_move, AddDropChance, AddStat, AddResist_Poison,
             AddResist_Pertification, AddSpherePower, RareAdd_HpReg, RareAdd_MpReg, RareReduceMpPrice_SpdAttack,
             RareReduceMpPrice_StrAttack, RareReduceMpPrice_SpecAttack, RareReduceMpPrice_Run, RareReduceMpPrice_Roll,
             _SpawnPet, _IgnoreArmorSpeed, _DamageMirror, _Minimap, _ViewRange, _DisableTeleportTraps,
             _MobsAlwaysPursuit, AddPetsEffect, AddArmor, ReduceViewRange, RingSteel_shieldAdditionalHP,
             RingShine_qualityChance, RingSmoke_spheres, RingBone_createShadows, RingEff_xpPercent,
             RingEff_HpRegPercent, RingEff_MpRegPercent, RingEff_pushAttackPercent, RingEff_maxWeaponDmgChance,
             RingEff_HpMaxPercent, RingEff_MpMaxPercent, RingEff_maxDamagePercent, RingSnake_ignoreDamage,
             RingGold_CoinsMagnetAndBonus, RingEff_resistPoisPertPercent, RingEff_fireShield, RingEff_ignoreMechanisms,
             RingEff_statPower, RingEff_HpAndMpModPercent, RingEff_UpDmg_DownDef, RingEff_UpDef_DownDmg,
             RingEff_UpDef_DownSpeed, RingEff_MinAndMaxWeaponDamage, RingEff_DisableMinAndMaxWeaponDamage,
             RingEff_AddDamageFromSkillPoints, RingEff_AuraSlow, RingEff_AuraAntiUndead, RingEff_AuraAntiHumanoid,
             RingEff_AddDefenceFromSkillPoints, AddCoinsPrice, _CompassShowHidden, AddDamageDealAndGetPercent,
             ChanceInvertDamage, ReduceTrapsDamage, TorchRegEffs);

}  // namespace gloam
