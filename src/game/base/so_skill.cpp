/*
 * Builds a skill's texts for its level and keeps that level in the preferences under a key made
 * from nameID. A row takes a copy, reloads it, raises its level and saves it. The copy carries the
 * same nameID, so it reads and writes the same entry.
 */
#include "game/base/so_skill.h"

#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "platform/render/sprite.h"

namespace gloam {

REFLECT_ENUM(SO_Skill::SkillEffects, activateAnimation, summonPet, spdAttack_Lunge);
REFLECT_ENUM(SO_Skill::SkillType, SpeedAttack, StrengthSkill, SpecialSkill);
REFLECT(SO_Skill, Asset) {
    FIELDS(nameID, defaultClass, enumIndex, lvl, icon, _default, _skillTitle, _skillDescription, upgrades, workAsSkill,
           skillEffect, customObject);
}

std::string SO_Skill::Name() const {
    if (nameID.empty()) return "???";
    if (lvl <= 0) return _skillTitle.Text();
    return Format("{0} ({1} {2})", _skillTitle.Text(), lvl, text::ToLower(Localize("UI/Words/LvlShort")));
}

std::string SO_Skill::Upgrage(int level) const {
    // Level 0 has no present value to compare and level 25 has no next one, so only 1 to 24 count
    // as growing.
    const bool growing = level >= 1 && level < kTopLevel;
    std::string lines = growing && !GameManager::Instance ? LocalizeUpper("UI/Words/NextLevel") + ":" : "";
    for (const UpgradeClass& upgrade : upgrades) lines += "\n" + upgrade.GetTranslate(level, growing);
    return lines;
}

int SO_Skill::StoredLevel() const {
    // With nothing stored, a skill known from the start begins at level 1 and the others at 0.
    return FileBasedPrefs::GetInt(LevelKey(), _default ? 1 : 0);
}

void SO_Skill::SaveSkill() const {
    FileBasedPrefs::SetInt(LevelKey(), lvl);
}

// The class, variant and item fields keep their defaults in a copy, so read those from the asset.
Shared<SO_Skill> SO_Skill::CopySkill(const SO_Skill& source) {
    auto copy = MakeAsset<SO_Skill>();
    copy->nameID = source.nameID;
    copy->lvl = source.lvl;
    copy->icon = source.icon;
    copy->_default = source._default;
    copy->upgrades = source.upgrades;
    copy->_skillTitle = source._skillTitle;
    copy->_skillDescription = source._skillDescription;
    return copy;
}

}  // namespace gloam
