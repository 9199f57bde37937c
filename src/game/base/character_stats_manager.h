// The character sheet, where a hero's points are spent.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Character;

class CharacterStatsManager : public Component {
public:
    // TODO(base): the sheet.
    bool canReset() const { return false; }
    void ResetUpgrades() {}
    void UpgradeSkill() {}
    void SetCharacter(Ref<Character> /*character*/) {}
};

}  // namespace gloam
