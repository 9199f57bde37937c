// Every perk that can be saved; an entry's index is its saved id.
#pragma once

#include "game/base/perk.h"

namespace gloam {

class PassiveSkillsDatabase : public Asset {
public:
    std::vector<Shared<PassiveSkill>> skillsDB;
    std::vector<Shared<OneTimeBonus>> savingBonusesDB;

    static Shared<PassiveSkillsDatabase> Instance();
    // What is not in a table is logged, and gives -1 or nothing.
    static int GetSkillID(const PassiveSkill& skill);
    static int GetOneTimeBonusID(const OneTimeBonus& bonus);
    static Shared<PassiveSkill> GetPassiveSkill(int id);
    static Shared<OneTimeBonus> GetOneTimeBonus(int id);
};

}  // namespace gloam
