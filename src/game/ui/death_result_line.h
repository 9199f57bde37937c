// One line of the result screen: a title, a value, and a popup that rises into the value as it grows.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Animator;
class Image;
class Label;
class Sprite;
class Widget;

class DeathResultLine : public Component {
public:
    enum class ResultType {
        SkillPoints,
        KilledMonsters,
        CollectedCoins,
        CollectedGems,
        ItemsSell,
        FloorsCleared,
        Score
    };
    static constexpr float DEF_SIZE = 50;

    Ref<Widget> rect;
    Ref<Label> text_title, text_result, text_popup;
    Ref<Image> icon_main, icon_result, icon_popup;
    Ref<SceneObject> mainPopupGo;
    Ref<Widget> popupAnimGo;  // Its clip ends by lifting it a whole line.
    Ref<Animator> anim;
    ResultType type = ResultType::SkillPoints;

    void Init(const std::string& text, Shared<Sprite> icon, Shared<Sprite> iconSecond);
    void ChangeTitle(const std::string& title);
    void Show(ResultType shownType, std::string value);
    // The new value appears when the popup's clip calls AnimUpdateMainResult.
    void UpdateValues(const std::string& popupText, Shared<Sprite> popupIcon, std::string newValue, bool longPopup);
    void AnimUpdateMainResult();
    void HidePopup();
    bool IsPopupShowed() const;

private:
    std::string mainResultValue_;
};

}  // namespace gloam
