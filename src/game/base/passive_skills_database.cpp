/*
 * Translates between perks and their saved ids. The public methods each pick a table of the loaded
 * asset and leave the search to one of two templates, IdOf for the index and EntryOf for the way
 * back. Moving or removing an entry changes what existing ids refer to.
 */
#include "game/base/passive_skills_database.h"

namespace gloam {

REFLECT(PassiveSkillsDatabase, Asset) {
    FIELDS(skillsDB, savingBonusesDB);
}

namespace {

// Compares types, not objects, so a perk at another level finds the same entry. Of two entries
// with one type, the first wins.
template <class Card>
int IdOf(const std::vector<Shared<Card>>& table, const Card& card, std::string_view what) {
    const auto found = std::ranges::find_if(table, [&](const auto& entry) { return entry->type == card.type; });
    if (found != table.end()) return static_cast<int>(found - table.begin());
    Log::Error("{0} not founded! [{1}]", what, EnumName(card.type));
    return -1;
}

// The table name serves only the log message.
template <class Card>
Shared<Card> EntryOf(const std::vector<Shared<Card>>& table, int id, std::string_view tableName) {
    if (HasIndex(table, id)) return table[id];
    Log::Error("ID [{0}] out of range {1}!", id, tableName);
    return {};
}

}  // namespace

Shared<PassiveSkillsDatabase> PassiveSkillsDatabase::Instance() {
    return Content::Load<PassiveSkillsDatabase>("PassiveSkillsDatabase");
}

int PassiveSkillsDatabase::GetSkillID(const PassiveSkill& skill) {
    return IdOf(Instance()->skillsDB, skill, "Skill");
}

int PassiveSkillsDatabase::GetOneTimeBonusID(const OneTimeBonus& bonus) {
    return IdOf(Instance()->savingBonusesDB, bonus, "Bonus");
}

Shared<PassiveSkill> PassiveSkillsDatabase::GetPassiveSkill(int id) {
    return EntryOf(Instance()->skillsDB, id, "skillsDB");
}

Shared<OneTimeBonus> PassiveSkillsDatabase::GetOneTimeBonus(int id) {
    return EntryOf(Instance()->savingBonusesDB, id, "savingBonusesDB");
}

}  // namespace gloam
