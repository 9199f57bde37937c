/*
 * Builds the texts on the perk cards and works out what a one-time bonus pays. A card's title and
 * description come from localized terms whose keys end in the reflected enum name, so these names
 * tie the code to the translations. For a passive skill, the description puts an ordinal level
 * heading above one bullet for each effect at that level. A bonus instead shows a single line with
 * its amount, which depends on the floor stored in the preferences.
 */
#include "game/base/perk.h"

#include "game/core/file_based_prefs.h"
#include "game/core/texts.h"
#include "platform/render/sprite.h"

namespace gloam {

REFLECT(Perk, Asset) {
    FIELDS(icon);
}
REFLECT(PassiveSkillEffect) {
    FIELDS(type, value, customTerm);
}
REFLECT(PassiveSkillLvl) {
    FIELDS(effects);
}
REFLECT(PassiveSkillPenalty) {
    FIELDS(effects, value, customDescription);
}
// The names end the title keys, such as "PassiveSkills/Titles/Alchemist", so a renamed type needs
// its term renamed too.
REFLECT_ENUM(PassiveSkill::Types, _Null, Alchemist, UndeadKiller, DemonKiller, HumanoidKiller, GoldCollect, Sprint,
             StoneFlesh, HeroPath, DashPush, Concentration, Lockpicking);
REFLECT_ENUM(PassiveSkill::RareTypes, Common, Rare, Epic, Legendary, Unique);
REFLECT(PassiveSkill, Perk) {
    FIELDS(type, skillLvls, penaltyValue, incompatibleSkills, rareType, lvl);
}
REFLECT_ENUM(OneTimeBonus::Types, AddGold, AddGems, AddXP, AddHP, AddMP, AddDmg, SpawnRandomChest);
REFLECT(OneTimeBonus, Perk) {
    FIELDS(type, count);
}

namespace {

std::string Colored(std::string_view color, std::string_view text) {
    return Format("<color={0}>{1}</color>", color, text);
}

// Many kinds have no text of their own, which is no fault.
std::string TextIfAny(const std::string& term) {
    return Localization::Has(term) ? Localize(term) : "";
}

// Looks for an ending for this very number first, such as "UI/Words/rd2", and falls back to the
// common "UI/Words/rd". 21 does not borrow the ending of 1.
std::string OrdinalEnding(int number) {
    const std::string own = Format("UI/Words/rd{0}", number);
    return Localize(Localization::Has(own) ? own : "UI/Words/rd");
}

}  // namespace

std::string PassiveSkillEffect::ToString() const {
    std::string line = customTerm.Text();
    if (line.empty()) line = TextIfAny("PassiveSkills/Effects/" + EnumName(type));
    if (line.empty()) return " ... ";
    // Colours the placeholder with its sign and the percent mark, and so must run before Format
    // puts the number in. "+{0}%" becomes a yellow "+{0}" and a yellow "%".
    for (const char* figure : {"+{0}", " {0}", "%"}) line = text::Replace(line, figure, Colored("yellow", figure));
    return Format(line, value);
}

std::string PassiveSkillPenalty::GetDescription() const {
    if (!customDescription.Text().empty()) return Format(customDescription.Text(), value);
    // With several kinds listed, the first alone picks the text, as they share one value.
    return effects.empty() ? "" : Format(TextIfAny("PassiveSkills/Penalty/" + EnumName(effects.front())), value);
}

std::vector<PassiveSkillEffect> PassiveSkill::EffectsAt(int level) const {
    return HasIndex(skillLvls, level) ? skillLvls[level].effects : std::vector<PassiveSkillEffect>();
}

bool PassiveSkill::AlreadyInList(const std::vector<Shared<Perk>>& perks) const {
    return std::ranges::any_of(perks, [this](const Shared<Perk>& perk) {
        // Bonuses fail this cast and are passed over. A match needs the same type, whatever the
        // level.
        const auto skill = perk.As<PassiveSkill>();
        return skill && skill->type == type;
    });
}

std::string PassiveSkill::GetTitle() const {
    return Localize("PassiveSkills/Titles/" + EnumName(type));
}

std::string PassiveSkill::GetDescription(int level) const {
    // Levels count from 0 in the code and from 1 on the card. Yellow marks the level the skill has
    // now, orange any other.
    const std::string header = Format("{0}{1} {2}", level + 1, OrdinalEnding(level + 1), Localize("UI/Words/lvl"));
    std::vector<std::string> lines;
    for (const PassiveSkillEffect& effect : EffectsAt(level)) lines.push_back("• " + effect.ToString());
    return Colored(level == lvl ? "yellow" : "orange", header) + "\n\n" + text::Join(lines, "\n");
}

int OneTimeBonus::GetValue() const {
    return GetValue(FileBasedPrefs::GetInt("curDeep", 1));
}

int OneTimeBonus::GetValue(int currentFloor) const {
    switch (type) {
        // Floors 1 and 2 both pay 500, floor 10 pays 2500, and from floor 80 on it stays at 20000.
        case Types::AddGold: return 250 * Clamp(currentFloor, 2, 80);
        // Floor 7 gives 35 gems and floor 20 or deeper 100. The outer max keeps floor 0 from
        // giving nothing.
        case Types::AddGems: return std::max(5 * Clamp(currentFloor, 0, 20), 1);
        case Types::AddXP: return 20;
        case Types::SpawnRandomChest: return 0;
        default: return 1;
    }
}

std::string OneTimeBonus::GetTitle() const {
    return Localize("PassiveSkills/Bonuses/Titles/" + EnumName(type));
}

std::string OneTimeBonus::GetDescription() const {
    return Colored("yellow", Localize("PassiveSkills/UI/OneTimeBonus")) + "\n\n• " +
           Format(Localize("PassiveSkills/Bonuses/Effects/" + EnumName(type)), GetValue());
}

}  // namespace gloam
