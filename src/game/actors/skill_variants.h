// The three variants that each class can choose for each of its three attack buttons, and the attack indexes that
// name them in Controller::Attack.
#pragma once

namespace gloam {

// None of the enumerators in these eighteen types has an explicit value, so each type counts 0, 1,
// 2 in the order written. A new one put anywhere but last renumbers those after it.
enum class WarriorSkillsSpeed { spd1_Gumanoid, spd2_Undead, spd3_Blood };
enum class WarriorSkillsStrength { str1_Blood, str2_ShieldBum, str3_ShieldThrow };
enum class WarriorSkillsSpecial { spec1_block, spec2_getPain, spec3_hollowBlock };
enum class ArcherSkillsSpeed { speedArchMain, speedArchNoStunAttack, MultiArchAttack };
enum class ArcherSkillsStrength { strengthArchMain, stealthArchAttack, througArchAttack };
enum class ArcherSkillsSpecial { stealth, roll, explosion };
enum class WizardSkillsSpeed { speedWizFireball, speedWizLightball, speedWizLightblade };
enum class WizardSkillsStrength { strengthWizMagicShield, strengthWizControl, strengthWizDeadExplosion };
enum class WizardSkillsSpecial { blackFire, heal, inferno };
enum class HunterSkillsSpeed { huntAtckSpd, huntAtckBlood, huntAtckRange };
enum class HunterSkillsStrength { huntArchMain, huntArchMulti, huntArchStun };
enum class HunterSkillsSpecial { huntSpecStep, huntSpecThrow, huntSpecSign };
enum class BerserkerSkillsSpeed { bersAtckStun, bersAtckDefence, bersAtckBloodMP };
enum class BerserkerSkillsStrength { bersStrRotate, bersStrRandom, bersStrRangeOnce };
enum class BerserkerSkillsSpecial { bersSpecAngry, bersSpecMad, bersSpecBloodHP };
enum class NecromSkillSpeed { necrSpdDarkSphere, necrSpdHealth, necrSpdSoul };
enum class NecromSkillStrength { necrStrSkeletonSpawner, necrStrBlood, necrStrRessurection };
enum class NecromSkillSpecial { necrSpecSkeleton, necrSkeletonArcher, necrSkeletonZombie };

enum class SkillButton { speed, strength, special };

// Each class owns nine indexes: three speed variants, three strength variants, three unused.
namespace attack {
// Unscoped, so that an index becomes an int without a cast in sums such as `kArcherStrength1 +
// variant`.
enum Index : int {
    kWarriorSpeed1 = 0,
    kWarriorSpeed2,
    kWarriorSpeed3,
    kWarriorStrength1,
    kWarriorStrength2,
    kWarriorStrength3,
    // The warrior's names end at 5; without the explicit 9 the archer would start at 6, inside the
    // warrior's nine.
    kArcherSpeed1 = 9,
    kArcherSpeed2,
    kArcherSpeed3,
    kArcherStrength1,
    kArcherStrength2,
    kArcherStrength3,
    kWizardSpeed1 = 18,
    kWizardSpeed2,
    kWizardSpeed3,
    kWizardStrength1,
    kWizardStrength2,
    kWizardStrength3,
    kHunterSpeed1 = 27,
    kHunterSpeed2,
    kHunterSpeed3,
    kHunterStrength1,
    kHunterStrength2,
    kHunterStrength3,
    kBerserkerSpeed1 = 36,
    kBerserkerSpeed2,
    kBerserkerSpeed3,
    kBerserkerStrength1,
    kBerserkerStrength2,
    kBerserkerStrength3,
    // Only 45 to 47 have names here; 48 to 50, where the strength variants would sit, have none.
    kNecromancerSpeed1 = 45,
    kNecromancerDrain,
    kNecromancerSpeed3,
};
// An index is the class times nine, plus three for strength, plus the variant from zero. The
// wizard is class 2, so his second strength variant is 2 * 9 + 3 + 1 = 22, `kWizardStrength2`.
inline constexpr int kIndexesPerClass = 9;
inline constexpr int kStrengthOffset = 3;
}  // namespace attack

}  // namespace gloam
