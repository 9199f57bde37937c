// The perks that one hero has taken in this run, and the running sum of their effects by kind.
#pragma once

#include "game/base/perk_kind.h"
#include "platform/scene/scene.h"

#include <vector>

namespace gloam {

class OneTimeBonus;
class PassiveSkill;

struct PerkParam {
    PerkKind type;
    int value;
};

class CharacterPassiveSkills {
public:
    const std::vector<Shared<PassiveSkill>>& skills() const { return skills_; }
    const std::vector<Shared<OneTimeBonus>>& PerksToSave() const { return bonuses_; }

    int GetValue(PerkKind type) const;
    void AddParams(PerkKind type, int value);
    // Takes the place of a held skill of the same type.
    void AddSkill(Shared<PassiveSkill> newSkill);
    void RemoveSkillParams(const PassiveSkill& skill);
    void AddPerk(const OneTimeBonus& bonus);

private:
    void AddSkillParams(const PassiveSkill& skill, int sign);

    std::vector<Shared<PassiveSkill>> skills_;
    std::vector<Shared<OneTimeBonus>> bonuses_;  // one per type, with its count
    std::vector<PerkParam> perkParams_;
};

}  // namespace gloam
