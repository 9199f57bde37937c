/*
 * Keeps a skill with its level and icon, and stores the level under the skill's key.
 */
#include "game/base/skill.h"

#include "game/core/file_based_prefs.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(Skill, Component) {
    FIELDS(_replaceSkill, img_skillIcon, lvl, upgrades);
}

void Skill::SetSkill(Shared<SO_Skill> skill) {
    _replaceSkill = skill;
    if (img_skillIcon && skill) img_skillIcon->sprite = skill->icon;
}

// Needs a skill to be set, as the key comes from it.
void Skill::SaveSkill() const {
    FileBasedPrefs::SetInt(_replaceSkill->LevelKey(), lvl);
}

}  // namespace gloam
