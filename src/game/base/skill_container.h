// A skill's row on the character sheet. It works on a private copy, which the sheet saves or drops.
#pragma once

#include "game/base/so_skill.h"

namespace gloam {

class Button;
class CharacterStatsManager;
class Help;
class Image;
class Label;

class SkillContainer : public Component {
public:
    Ref<Image> IconBG, Icon;
    Ref<Label> Title, Description, Price;
    Ref<Button> Upgrade, HelpButton;  // the second child of `Upgrade` holds its caption
    Ref<Help> help;
    Shared<SO_Skill> skill;
    Ref<CharacterStatsManager> CSM;

    void SetCSM(Ref<CharacterStatsManager> sheet);
    // Copies the asset if the row holds no copy, and shows the copy.
    void Initialize(Shared<SO_Skill> asset);
    int PriceValue() const;
    void UpgradeSkill();
    void Save() const { skill->SaveSkill(); }
    void ShowHelp() const;

private:
    bool CanUpgrade() const;
};

}  // namespace gloam
