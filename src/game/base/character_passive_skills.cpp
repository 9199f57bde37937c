/*
 * Keeps a hero's skills and bonuses together with one running sum for each kind of effect, which
 * GetValue reads. Whatever is added to the sums has to be taken off with the same figures, as they
 * are never rebuilt from the lists.
 */
#include "game/base/character_passive_skills.h"

#include "game/base/perk.h"

namespace gloam {

int CharacterPassiveSkills::GetValue(PerkKind type) const {
    const auto param = std::ranges::find(perkParams_, type, &PerkParam::type);
    return param == perkParams_.end() ? 0 : param->value;
}

void CharacterPassiveSkills::AddParams(PerkKind type, int value) {
    const auto param = std::ranges::find(perkParams_, type, &PerkParam::type);
    // An entry stays once made, even when its sum returns to 0; GetValue gives 0 in both cases.
    if (param == perkParams_.end()) return perkParams_.push_back({type, value});
    param->value += value;
}

void CharacterPassiveSkills::AddSkill(Shared<PassiveSkill> newSkill) {
    const auto held = std::ranges::find_if(skills_, [&](const auto& skill) { return skill->type == newSkill->type; });
    if (held == skills_.end()) {
        skills_.push_back(newSkill);
    } else {
        // The old share goes before the new one is added: a held 5 replaced by 8 leaves 8, not 13.
        RemoveSkillParams(**held);
        *held = newSkill;
    }
    AddSkillParams(*newSkill, 1);
}

void CharacterPassiveSkills::RemoveSkillParams(const PassiveSkill& skill) {
    // Changes only the sums and leaves the skill in skills_. The effects are read at its present
    // level, so that must still be the level it was added with.
    AddSkillParams(skill, -1);
}

void CharacterPassiveSkills::AddSkillParams(const PassiveSkill& skill, int sign) {
    for (const PassiveSkillEffect& effect : skill.EffectsAt(skill.lvl)) AddParams(effect.type, sign * effect.value);
    // A penalty runs against the sign: a value of 3 lowers each listed kind by 3 when the skill is
    // added and gives the 3 back when it is removed.
    for (const PerkKind kind : skill.penaltyValue.effects) AddParams(kind, -sign * skill.penaltyValue.value);
}

void CharacterPassiveSkills::AddPerk(const OneTimeBonus& bonus) {
    const auto held = std::ranges::find_if(bonuses_, [&](const auto& kept) { return kept->type == bonus.type; });
    if (held == bonuses_.end()) {
        bonuses_.push_back(MakeAsset<OneTimeBonus>(bonus));
        // The kept entry counts picks from 1, whatever count the given bonus carries. Three picks
        // of AddHP leave one entry with count 3 and add 3 to stats_HP.
        bonuses_.back()->count = 1;
    } else {
        ++(*held)->count;
    }
    if (bonus.type == OneTimeBonus::Types::AddHP) AddParams(PerkKind::stats_HP, 1);
    if (bonus.type == OneTimeBonus::Types::AddMP) AddParams(PerkKind::stats_MP, 1);
    if (bonus.type == OneTimeBonus::Types::AddDmg) AddParams(PerkKind::stats_DmgPhys, 1);
}

}  // namespace gloam
