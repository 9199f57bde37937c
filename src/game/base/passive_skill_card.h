// One of the three cards of the perk overlay.
#pragma once

#include "platform/tween/tween.h"

namespace gloam {

class Button;
class CustomCardData;
class Image;
class Label;
class Perk;
class Sprite;

class PassiveSkillCard : public Component {
public:
    static constexpr int maxLVL = 3;

    Ref<Label> text_title, text_descrLvls, text_curLvl, text_penalty;
    // Beside the level text of a custom card, which has no level: says what its mark stands for.
    Ref<Label> text_customLvlCaption;
    Ref<Image> img_iconBackground, img_icon;
    Ref<Button> btn_activateSkill, btn_prevDescr, btn_nextDescr;
    Shared<Sprite> sprt_activateSkill_selected, sprt_activateSkill_notSelected;

    void Initialize(Shared<Perk> skill, int index);
    void Initialize(const CustomCardData& card, int index, int lvl);
    void ChangeSelect(bool selected);
    // Shows the next or the previous level of a passive skill.
    void ChangeDescription(bool next);
    void OnSelect();
    void ActivateThisSkill();
    static std::string GetRomanNumerals(int value);

private:
    void ShowLevel(int level);
    void ShowArrows(bool shown);

    Shared<Perk> perk_;  // empty for a custom card
    int index_ = -1;
    int shownLevel_ = 0;
    std::optional<bool> selected_;
    std::vector<Tween> tweens_;
    Tween punch_;
};

}  // namespace gloam
