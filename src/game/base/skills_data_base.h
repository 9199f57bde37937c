// The table of all skills. Each class has nine: three speed attacks, three strength skills, three specials.
#pragma once

#include "game/actors/skill_variants.h"
#include "game/base/so_skill.h"

namespace gloam {

class SkillsDataBase : public Component {
public:
    static constexpr int kVariantsPerButton = 3;

    std::vector<Shared<SO_Skill>> WarriorSkills, ArcherSkills, WizardSkills, HunterSkills, BerserkerSkills,
        NecromancerSkills;

    static Ref<SkillsDataBase> Load();
    const std::vector<Shared<SO_Skill>>& SkillsOf(CharacterClasses heroClass) const;
    Shared<SO_Skill> SkillOf(CharacterClasses heroClass, SkillButton button, int variant) const;

    void Validate() const override;
};

}  // namespace gloam
