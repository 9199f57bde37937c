// The levels of a hero's skill variants, and the keys under which they are stored.
#include "game/actors/character.h"
#include "game/actors/controller.h"
#include "game/actors/stored_skill_level.h"
#include "game/coop/character_network_controller.h"
#include "game/core/file_based_prefs.h"
#include "platform/common/text.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

// The highest level that SetSkillLevel accepts.
constexpr int kTopLevel = 25;
constexpr int kVariants = 3;

// Some keys are older than the order of the variants, and so do not match their fields' names.
#define SKILL_KEY(key, untrained, field, weapon) \
    { key, &HeroSkills::field, #field, untrained, WeaponTypes::weapon }
// The order of the rows is also the order of the packed text: GetPlayerPrefsForRPC writes by it
// and LoadPlayerPrefs_RPC reads by position. Both machines therefore need the same table, and a
// row added in the middle shifts those after it. The keys name stored values, so changing one
// loses the level saved under it.
constexpr SkillLevelKey kKeys[] = {
    SKILL_KEY("skill_spdAtck", 1, warSpAtck1, melee),
    SKILL_KEY("skill_spdAtckStun", 0, warSpAtck2, melee),
    SKILL_KEY("skill_spdAtckDmg", 0, warSpAtck3, melee),
    SKILL_KEY("skill_strAtck", 1, warStrAtck1, melee),
    SKILL_KEY("skill_strAtckRange", 0, warStrAtck3, melee),
    SKILL_KEY("skill_strAtck360", 0, warStrAtck2, melee),
    SKILL_KEY("blockWalkable", 0, warSpec3, melee),
    SKILL_KEY("skill_spdArch", 1, archSpAtck1, bows),
    SKILL_KEY("skill_spdArchSpeed", 0, archSpAtck2, bows),
    SKILL_KEY("skill_spdArchMulti", 0, archSpAtck3, bows),
    SKILL_KEY("skill_strArch", 1, archStrAtck1, bows),
    SKILL_KEY("skill_strAtckSniper", 0, archStrAtck2, bows),
    SKILL_KEY("skill_strArchThrough", 0, archStrAtck3, bows),
    SKILL_KEY("skill_spcArchHide", 1, archSpec1, bows),
    SKILL_KEY("skill_spcArchExpl", 0, archSpec2, bows),
    SKILL_KEY("skill_spcArchRoll", 0, archSpec3, bows),
    SKILL_KEY("skill_wizFireball", 1, wizSpAtck1, stuffs),
    SKILL_KEY("skill_wizLightball", 0, wizSpAtck2, stuffs),
    SKILL_KEY("skill_wizLightblade", 0, wizSpAtck3, stuffs),
    SKILL_KEY("skill_wizControl", 1, wizStrAtck1, stuffs),
    SKILL_KEY("skill_wizPoison", 0, wizStrAtck2, stuffs),
    SKILL_KEY("skill_wizHeal", 1, wizStrAtck3, stuffs),
    SKILL_KEY("skill_wizInferno", 0, wizSpec1, stuffs),
    SKILL_KEY("skill_wizBlackFire", 0, wizSpec2, stuffs),
    SKILL_KEY("skill_huntAtckSpd", 1, huntSpAtck1, melee),
    SKILL_KEY("skill_huntAtckBlood", 0, huntSpAtck2, melee),
    SKILL_KEY("skill_huntAtckRange", 0, huntSpAtck3, melee),
    SKILL_KEY("skill_huntArchMain", 1, huntStrAtck1, melee),
    SKILL_KEY("skill_huntArchMulti", 0, huntStrAtck2, melee),
    SKILL_KEY("skill_huntArchStun", 0, huntStrAtck3, melee),
    SKILL_KEY("skill_huntSpecStep", 1, huntSpec1, melee),
    SKILL_KEY("skill_huntSpecThrow", 0, huntSpec2, melee),
    SKILL_KEY("skill_huntSpecSign", 0, huntSpec3, melee),
    SKILL_KEY("skill_bersAtckStun", 1, bersSpAtck1, melee),
    SKILL_KEY("skill_bersAtckDefence", 0, bersSpAtck2, melee),
    SKILL_KEY("skill_bersAtckBloodMP", 0, bersSpAtck3, melee),
    SKILL_KEY("skill_bersStrRotate", 1, bersStrAtck1, melee),
    SKILL_KEY("skill_bersStrRandom", 0, bersStrAtck2, melee),
    SKILL_KEY("skill_bersStrRangeOnce", 0, bersStrAtck3, melee),
    SKILL_KEY("skill_bersSpecAngry", 1, bersSpec1, melee),
    SKILL_KEY("skill_bersSpecMad", 0, bersSpec2, melee),
    SKILL_KEY("skill_bersSpecBloodHP", 0, bersSpec3, melee),
    SKILL_KEY("skill_necrSpd_DarkSphere", 1, necrSpAtck1, stuffs),
    SKILL_KEY("skill_necrSpd_Flame", 0, necrSpAtck2, stuffs),
    SKILL_KEY("skill_necrSpd_Soul", 0, necrSpAtck3, stuffs),
    SKILL_KEY("skill_necrStr_Spawner", 1, necrStrAtck1, stuffs),
    SKILL_KEY("skill_necrStr_Blood", 0, necrStrAtck2, stuffs),
    SKILL_KEY("skill_necrStr_Ress", 0, necrStrAtck3, stuffs),
    SKILL_KEY("skill_necrSpec_Skeletons", 1, necrSpec1, stuffs),
    SKILL_KEY("skill_necrSpec_Archers", 0, necrSpec2, stuffs),
    SKILL_KEY("skill_necrSpec_Zombies", 0, necrSpec3, stuffs),
};
#undef SKILL_KEY

// A level lives either on the controller or, for the shields, on the creature.
struct LevelField {
    // Both constructors are implicit so that the table below can list plain member pointers of
    // either kind.
    constexpr LevelField(float HeroSkills::*field) : own(field) {}
    constexpr LevelField(int Creature::*field) : creatures(field) {}

    // One of the two pointers is set and the other stays null. SkillLevel and SetSkillLevel tell
    // by this where the level lives.
    float HeroSkills::*own = nullptr;
    int Creature::*creatures = nullptr;
};

// By class, button and variant.
using S = HeroSkills;
// The enumerators serve as indexes, so the rows must follow the order of CharacterClasses and
// SkillButton. The archer's strength button with variant 1, for example, leads to archStrAtck2.
constexpr LevelField kLevelFields[kCharacterClassCount][3][kVariants] = {
    {{&S::warSpAtck1, &S::warSpAtck2, &S::warSpAtck3},
     {&S::warStrAtck1, &S::warStrAtck2, &S::warStrAtck3},
     {&Creature::warSpec1, &Creature::warSpec2, &Creature::warSpec3}},
    {{&S::archSpAtck1, &S::archSpAtck2, &S::archSpAtck3},
     {&S::archStrAtck1, &S::archStrAtck2, &S::archStrAtck3},
     {&S::archSpec1, &S::archSpec2, &S::archSpec3}},
    {{&S::wizSpAtck1, &S::wizSpAtck2, &S::wizSpAtck3},
     {&S::wizStrAtck1, &S::wizStrAtck2, &S::wizStrAtck3},
     {&S::wizSpec1, &S::wizSpec2, &Creature::wizSpec3}},
    {{&S::huntSpAtck1, &S::huntSpAtck2, &S::huntSpAtck3},
     {&S::huntStrAtck1, &S::huntStrAtck2, &S::huntStrAtck3},
     {&S::huntSpec1, &S::huntSpec2, &S::huntSpec3}},
    {{&S::bersSpAtck1, &S::bersSpAtck2, &S::bersSpAtck3},
     {&S::bersStrAtck1, &S::bersStrAtck2, &S::bersStrAtck3},
     {&S::bersSpec1, &S::bersSpec2, &S::bersSpec3}},
    {{&S::necrSpAtck1, &S::necrSpAtck2, &S::necrSpAtck3},
     {&S::necrStrAtck1, &S::necrStrAtck2, &S::necrStrAtck3},
     {&S::necrSpec1, &S::necrSpec2, &S::necrSpec3}},
};

// Calls `visit` with the field that holds the class's choice for the button.
void VisitChoice(auto& skills, CharacterClasses heroClass, SkillButton button, auto visit) {
    // The choices have different types, so `visit` must accept any of them, and it gets a
    // reference so that it can also write. As `skills` may be const, ChosenVariant and
    // ChooseVariant can share this one mapping.
    const auto pick = [&](auto& speed, auto& strength, auto& special) {
        if (button == SkillButton::speed) visit(speed);
        if (button == SkillButton::strength) visit(strength);
        if (button == SkillButton::special) visit(special);
    };
    auto& s = skills;
    // For a class without a case `visit` is not called, so ChosenVariant then returns its initial
    // 0 and ChooseVariant changes nothing.
    switch (heroClass) {
        case CharacterClasses::WARRIOR:
            return pick(s.warriorSkill_Speed, s.warriorSkill_Strength, s.warriorSkill_Special);
        case CharacterClasses::ARCHER: return pick(s.archerSkill_Speed, s.archerSkill_Strength, s.archerSkill_Special);
        case CharacterClasses::WIZARD: return pick(s.wizardSkill_Speed, s.wizardSkill_Strength, s.wizardSkill_Special);
        case CharacterClasses::HUNTER: return pick(s.hunterSkill_Speed, s.hunterSkill_Strength, s.hunterSkill_Special);
        case CharacterClasses::BERSERKER: return pick(s.bersSkill_Speed, s.bersSkill_Strength, s.bersSkill_Special);
        case CharacterClasses::NECROM: return pick(s.NecroSPD, s.NecroSTR, s.NecroSPEC);
    }
}

const LevelField* ChosenLevelField(const Controller& controller, SkillButton button) {
    const Ref<Character> hero = controller.Hero();
    const int variant = controller.ChosenVariant(button);
    // Class and variant are checked before they index the table. A null result means that there is
    // no hero or no such field, and the callers below must test for it.
    if (!hero || !HasIndex(kLevelFields, static_cast<int>(hero->charClass)) || variant < 0 || variant >= kVariants)
        return nullptr;
    return &kLevelFields[static_cast<int>(hero->charClass)][static_cast<int>(button)][variant];
}

}  // namespace

std::span<const SkillLevelKey> SkillLevelKeys() {
    // The view refers to a constant table that lasts as long as the program, so callers may keep
    // it.
    return kKeys;
}

int Controller::ChosenVariant(SkillButton button) const {
    // Without a hero the answer is the first variant. A caller that must tell the two apart has to
    // check Hero() itself.
    int variant = 0;
    if (Hero()) VisitChoice(*this, Hero()->charClass, button, [&](auto choice) { variant = static_cast<int>(choice); });
    return variant;
}

void Controller::ChooseVariant(SkillButton button, int variant) {
    if (!Hero()) return;
    VisitChoice(*this, Hero()->charClass, button,
                [&]<class Choice>(Choice& choice) { choice = static_cast<Choice>(Clamp(variant, 0, kVariants - 1)); });
}

int Controller::SkillLevel(SkillButton button) const {
    const LevelField* field = ChosenLevelField(*this, button);
    if (!field) return 0;
    // Hero() can be dereferenced because ChosenLevelField returns null without one. Levels on the
    // controller are fractional numbers and lose their fraction here, so 7.9 reads as 7.
    return field->own ? TruncateToInt(this->*field->own) : (*Hero()).*field->creatures;
}

void Controller::SetSkillLevel(SkillButton button, int level) {
    const LevelField* field = ChosenLevelField(*this, button);
    if (!field) return;
    // A level of 30 is kept as 25 and a negative one as 0. The change stays in memory, as no
    // stored value is written here.
    level = Clamp(level, 0, kTopLevel);
    if (field->own) this->*field->own = level;
    // The creature's levels belong to the hero, not to this controller, hence the detour through
    // Hero().
    if (field->creatures) (*Hero()).*field->creatures = level;
}

void Controller::LoadPrefs() {
    const Ref<Character> hero = Hero();
    if (!hero) return;
    for (const SkillLevelKey& skill : kKeys) {
        // Only the skills of the weapon type in hand are read, and the other fields keep what they
        // held. With a melee weapon that covers the warrior, hunter and berserker together. A key
        // with nothing stored is given its untrained level to fall back on.
        if (skill.loadedFor == hero->weaponType) this->*skill.field = StoredSkillLevel(skill.key, skill.untrained);
    }
    const auto partner = hero->NetEntityCharacter();
    // Comes after the loop so that the partner is updated with the new levels in place, and only
    // on the machine that owns it.
    if (Network::IsConnected() && partner && partner->IsOwner()) partner->UpdateCharacterStats();
}

std::string Controller::GetPlayerPrefsForRPC() {
    std::string packed;
    // Reads the stored levels rather than the fields, so the skills of all weapon types are
    // packed, whichever is in hand. Levels 1, 0 and 4 would become "1:0:4:", with a colon after
    // the last one too.
    for (const SkillLevelKey& skill : kKeys) packed += ToText(StoredSkillLevel(skill.key, skill.untrained)) + ":";
    return packed;
}

void Controller::LoadPlayerPrefs_RPC(const std::string& value) {
    int position = 0;
    // The closing colon may yield an empty last piece, which is no number and is passed over.
    for (const std::string& piece : text::Split(value, ':')) {
        const auto level = ParseInt(piece);
        // The position moves on only when a level is stored, and it is tested so that a longer
        // text cannot run past the table. Unlike LoadPrefs, this fills the fields of all weapon
        // types.
        if (level && position < Count(kKeys)) this->*kKeys[position++].field = *level;
    }
    // A short text is not refused: the levels read so far stay in place and the remaining fields
    // keep their old values.
    if (position < Count(kKeys)) Log::Warning("Packed skill levels end after {0} of {1}", position, Count(kKeys));
}

}  // namespace gloam
