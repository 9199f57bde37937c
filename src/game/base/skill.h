// A skill's slot in the hero selection. It keeps a level of its own, so the shared asset stays as authored.
#pragma once

#include "game/base/so_skill.h"

namespace gloam {

class Image;

class Skill : public Component {
public:
    Shared<SO_Skill> _replaceSkill;
    Ref<Image> img_skillIcon;
    int lvl = 0;
    std::vector<UpgradeClass> upgrades;  // shown while no skill is assigned

    const std::string& GetID() const { return _replaceSkill->nameID; }
    Shared<Sprite> GetIcon() const { return _replaceSkill->icon; }
    bool IsDefault() const { return _replaceSkill->_default; }
    std::string Name() const { return _replaceSkill->Name(); }
    std::string Description() const { return _replaceSkill->Description(); }
    const std::vector<UpgradeClass>& GetUpgrades() const { return _replaceSkill ? _replaceSkill->upgrades : upgrades; }
    std::string Upgrage() const { return _replaceSkill ? _replaceSkill->Upgrage(lvl) : "ERROR"; }

    void SetSkill(Shared<SO_Skill> skill);
    void ReloadSkill() { lvl = Clamp(_replaceSkill->StoredLevel(), -1, SO_Skill::kTopLevel); }
    void SaveSkill() const;
};

}  // namespace gloam
