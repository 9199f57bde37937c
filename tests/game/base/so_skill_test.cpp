/*
 * Checks how skills describe their growth and how they read their stored level. An upgrade line
 * turns a level into text by its own rule of steps, odd numbers, fractions or a table, and a skill
 * joins such lines under a heading. Levels come from the stored preferences into a copy or a slot,
 * and the loaded asset stays as it was.
 */
#include "game/base/skill.h"
#include "game/base/skills_data_base.h"
#include "game/core/file_based_prefs.h"
#include "support/world_test.h"

namespace gloam {
namespace {

using SkillAssetTest = WorldTest;

// A growing skill shows the value of the next level: 2.5 per level at level 2 gives 7.5 and, in
// brackets, the present 5. Level 0 shows what level 1 would give, and level 25 its own value. With
// a step of 2, levels 2 and 3 both give 1, so the bracket is left out. A table that has run out
// prints no number.
TEST_F(SkillAssetTest, UpgradeLinesShowTheNextValueAndThePresentOne) {
    const UpgradeClass halves{.valuePerLvl = 1, .translate = "Skills/Lines/arrows", .step = 2};
    const UpgradeClass odd{.valueDefault = 3, .valuePerLvl = 1, .translate = "Skills/Lines/arrows", .onlyOdd = true};
    const UpgradeClass share{
        .valuePerLvl = 2.5f, .percents = true, .plus = true, .translate = "Skills/Lines/damage", .notInt = true};
    const UpgradeClass table{.percents = true, .translate = "Skills/Lines/damage", .customValues = {7, 9}};
    const std::vector<std::tuple<UpgradeClass, int, std::string>> cases{
        {halves, 0, "0 arrows"},      {halves, 1, "1 arrows (now: 0)"}, {halves, 2, "1 arrows"},
        {odd, 0, "3 arrows"},         {odd, 1, "5 arrows (now: 3)"},    {share, 2, "+7.5% damage (now: +5%)"},
        {share, 25, "+62.5% damage"}, {table, 1, "9% damage"},          {table, 2, "damage"},
    };
    for (const auto& [upgrade, level, line] : cases)
        EXPECT_EQ(upgrade.GetTranslate(level, level >= 1 && level < 25), line);
}

TEST_F(SkillAssetTest, HeaderShowsOnlyWhileTheSkillGrows) {
    const auto skill = Content::Load<SO_Skill>("skill_spdAtck");
    EXPECT_EQ(skill->Upgrage(0), "\n+3% damage");
    EXPECT_EQ(skill->Upgrage(1), "NEXT LEVEL:\n+6% damage (now: +3%)");
    EXPECT_EQ(skill->Upgrage(25), "\n+75% damage");
}

// Nothing is stored at first, and the copy then reads level 1. Stored 40 is cut to 25 in both, but
// the lower bounds differ: -3 becomes 0 in a copy and -1 in a slot.
TEST_F(SkillAssetTest, StoredLevelsAreClampedAndNeverReachTheAsset) {
    const auto asset = Content::Load<SO_Skill>("skill_spdAtck");
    const auto copy = SO_Skill::CopySkill(*asset);
    const auto slot = Make<Skill>();
    slot->SetSkill(asset);
    copy->ReloadSkill();
    EXPECT_EQ(copy->lvl, 1);
    for (const auto& [stored, onCopy, onSlot] : {std::array{40, 25, 25}, {-3, 0, -1}}) {
        FileBasedPrefs::SetInt("skill_spdAtck", stored);
        copy->ReloadSkill();
        slot->ReloadSkill();
        EXPECT_EQ(copy->lvl, onCopy);
        EXPECT_EQ(slot->lvl, onSlot);
    }
    EXPECT_EQ(asset->lvl, 0);
}

TEST_F(SkillAssetTest, EverySkillHasItsTexts) {
    for (int heroClass = 0; heroClass < kCharacterClassCount; ++heroClass) {
        for (const auto& skill : SkillsDataBase::Load()->SkillsOf(static_cast<CharacterClasses>(heroClass))) {
            EXPECT_FALSE(skill->Name().empty() || skill->Description().empty()) << skill->nameID;
            for (const UpgradeClass& line : skill->upgrades)
                EXPECT_FALSE(line.translate.Text().empty()) << skill->nameID;
        }
    }
}

}  // namespace
}  // namespace gloam
