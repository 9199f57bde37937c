/*
 * Finds skills by class, button and variant in six flat lists, whose lengths Validate checks.
 */
#include "game/base/skills_data_base.h"

namespace gloam {

REFLECT(SkillsDataBase, Component) {
    FIELDS(WarriorSkills, ArcherSkills, WizardSkills, HunterSkills, BerserkerSkills, NecromancerSkills);
}

Ref<SkillsDataBase> SkillsDataBase::Load() {
    return Content::Template("SkillsDB")->GetComponent<SkillsDataBase>();
}

const std::vector<Shared<SO_Skill>>& SkillsDataBase::SkillsOf(CharacterClasses heroClass) const {
    // The order must follow the numeric values of CharacterClasses, since the class serves as the
    // index; a value beyond the six throws.
    const std::array all{&WarriorSkills, &ArcherSkills,    &WizardSkills,
                         &HunterSkills,  &BerserkerSkills, &NecromancerSkills};
    return *all.at(static_cast<int>(heroClass));
}

// Each button owns three neighbouring entries: button 2, variant 1 is entry 2 * 3 + 1 = 7. A
// variant outside 0..2 could land among another button's entries.
Shared<SO_Skill> SkillsDataBase::SkillOf(CharacterClasses heroClass, SkillButton button, int variant) const {
    return SkillsOf(heroClass).at(static_cast<int>(button) * kVariantsPerButton + variant);
}

void SkillsDataBase::Validate() const {
    for (int heroClass = 0; heroClass < kCharacterClassCount; ++heroClass) {
        if (Count(SkillsOf(static_cast<CharacterClasses>(heroClass))) != 3 * kVariantsPerButton)
            throw DataError("every class needs nine skills");
    }
}

}  // namespace gloam
