/*
 * Registers the reflected names of the skill variants. Each of the six hero classes has three
 * enums, for speed, strength and special, and each enum lists three variants; SkillButton names
 * those same three groups. The spelling is irregular in places, as in spd1_Gumanoid and
 * througArchAttack, and has to match the enumerators, so a rename must be made in both places.
 */
#include "game/actors/skill_variants.h"

#include "platform/reflect/enumeration.h"

namespace gloam {

REFLECT_ENUM(WarriorSkillsSpeed, spd1_Gumanoid, spd2_Undead, spd3_Blood);
REFLECT_ENUM(WarriorSkillsStrength, str1_Blood, str2_ShieldBum, str3_ShieldThrow);
REFLECT_ENUM(WarriorSkillsSpecial, spec1_block, spec2_getPain, spec3_hollowBlock);
REFLECT_ENUM(ArcherSkillsSpeed, speedArchMain, speedArchNoStunAttack, MultiArchAttack);
REFLECT_ENUM(ArcherSkillsStrength, strengthArchMain, stealthArchAttack, througArchAttack);
REFLECT_ENUM(ArcherSkillsSpecial, stealth, roll, explosion);
REFLECT_ENUM(WizardSkillsSpeed, speedWizFireball, speedWizLightball, speedWizLightblade);
REFLECT_ENUM(WizardSkillsStrength, strengthWizMagicShield, strengthWizControl, strengthWizDeadExplosion);
REFLECT_ENUM(WizardSkillsSpecial, blackFire, heal, inferno);
REFLECT_ENUM(HunterSkillsSpeed, huntAtckSpd, huntAtckBlood, huntAtckRange);
REFLECT_ENUM(HunterSkillsStrength, huntArchMain, huntArchMulti, huntArchStun);
REFLECT_ENUM(HunterSkillsSpecial, huntSpecStep, huntSpecThrow, huntSpecSign);
REFLECT_ENUM(BerserkerSkillsSpeed, bersAtckStun, bersAtckDefence, bersAtckBloodMP);
REFLECT_ENUM(BerserkerSkillsStrength, bersStrRotate, bersStrRandom, bersStrRangeOnce);
REFLECT_ENUM(BerserkerSkillsSpecial, bersSpecAngry, bersSpecMad, bersSpecBloodHP);
// These three enum names say Skill where the other classes say Skills, so a search for the plural
// misses them.
REFLECT_ENUM(NecromSkillSpeed, necrSpdDarkSphere, necrSpdHealth, necrSpdSoul);
REFLECT_ENUM(NecromSkillStrength, necrStrSkeletonSpawner, necrStrBlood, necrStrRessurection);
REFLECT_ENUM(NecromSkillSpecial, necrSpecSkeleton, necrSkeletonArcher, necrSkeletonZombie);
REFLECT_ENUM(SkillButton, speed, strength, special);

}  // namespace gloam
