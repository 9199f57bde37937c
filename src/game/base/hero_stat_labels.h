// The numbers that follow from a hero's attributes and gear, as the character sheet and the hero selection list them.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Character;
class Image;
class Label;

class HeroStatLabels : public Component {
public:
    Ref<Image> classIcon, xpProgress;
    Ref<Label> txt_ClassTitle, txt_xpValue, txt_lvlValue, txt_hpValue, txt_mpValue, txt_damageValue, txt_defenceValue;
    Ref<Label> txt_resPoisonValue, txt_resPertValue, txt_speedMove, txt_speedAttack;

protected:
    // What only a hero in a run has on top of those: perks, rings, artifacts and the state of battle.
    struct RunBonuses {
        float damage = 0, defence = 0, moveSpeed = 0;
        float armorWeight = 1;
    };

    void ShowExperience(float gained, float needed);
    // All but the level, the health and the mana.
    void ShowStats(Ref<Character> hero, const RunBonuses& bonuses);
};

}  // namespace gloam
