// How a hero reads the level of a skill from the store.
#pragma once

#include "game/core/file_based_prefs.h"

namespace gloam {

// One key lacks the prefix under which the screens save every skill, so for that one both are read.
inline int StoredSkillLevel(const std::string& key, int untrained = 0) {
    const int level = FileBasedPrefs::GetInt(key, untrained);
    return key.starts_with("skill_") ? level : FileBasedPrefs::GetInt("skill_" + key, level);
}

}  // namespace gloam
