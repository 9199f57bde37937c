/*
 * Lists the values of BuffTypes and DebuffTypes by name for the reflection system, which is also
 * given a Debuff's debuffType field.
 */
#include "game/combat/effect_types.h"

#include "platform/reflect/enumeration.h"

namespace gloam {

// Names are case-sensitive and several are close: XP_mod, XP_Mod_Temp and ItemEff_XPmod are three
// separate entries, and PoisonDamage and PoisonDefence are two.
REFLECT_ENUM(BuffTypes, HP_reg, ST_reg, HP_mod, ST_mod, damageMod, HP_add, MP_add, XP_mod, Ressurection, FullDefence,
             Rage, BattleMad, RaptureOfBattle, HealMe, DieExplosion, PoisonDamage, Lvl_mod, MaxPets, Control, Antidot,
             Gold_mod, Gold_GetMe, AddInvSlots, ThrowKnife, GetWeapon_Torch, ArmorDefence_Mod, DamageMirror,
             DamageModMulti, UndeadStunOnAttack, PushOnEnemyAttack, LifeAura, Blood, XP_Mod_Temp, XP_And_Armor_Temp,
             Light, WeaponEff_IgnoreShield, WeaponEff_Devouring, WeaponEff_Murderer, WeaponEff_Range,
             WeaponEff_Paralysis, WeaponEff_Bum, WeaponEff_Duel, WeaponEff_AddDamageValue, ItemEff_STmod, ItemEff_HPmod,
             ItemEff_DamageMod, ItemEff_SpeedMod_OutOfBattle, ItemEff_SpeedMod_InBattle, ItemEff_DefencePersent,
             ItemEff_DamagePersent, ItemEff_ArrowsDefence, ItemEff_ArrowsMirror, ItemEff_Bloodsucker, XP_valuePersent,
             Usable_ResAndHealPets, Usable_SummonCreatureByStat, ItemEff_AddItemsPrice, ItemEff_XPmod,
             ItemEff_AddGoldPrice, ItemEff_Stench, PoisonDefence, StoneDefence, CustomSkill_Spd, CustomSkill_Str,
             CustomSkill_Spec, AddDefenseAndDamage, ItemEff_Terror, ItemUniqueEff_GhostIgnore, OpenPortal,
             ChangeDamageForWeaponType, CustomDash_Shadow_Long, ArmorUnq_GhostDefence, WeaponUnq_RessurectSkeleton,
             CritChance, FullHp_MpReg, MoveSpeed, DebuffTimerReduce, LessMpOnLowHP, HealthItemsEffs);
// Control stands in both lists, but as a value of two separate types. Poison is what a new Debuff
// holds until it is set. Debuff::SameKind compares these values, so Slowly and
// SlowlySpeedAndAttack count as different kinds.
REFLECT_ENUM(DebuffTypes, Poison, ItemBroken, Slowly, Control, Stun, HunterSign, Pertification, NecroLife,
             NecroRessurection, MP_Seal, Bleeding, CantRegen, JustDamage_Physical, JustDamage_Fire, ZombieStenchDebuff,
             TerrorDebuff, MonsterRessurection, Frost, MonsterMirrorPlayer, SlowlySpeedAndAttack);

}  // namespace gloam
