// The overlay that offers three cards, perks or custom ones, and lets the player take one. Offline it stops time; its
// own animation runs in real time.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Button;
class Character;
class CustomCardData;
class Image;
class Label;
class PassiveSkillCard;
class Perk;

class PassiveSkillsUI : public Component {
public:
    static inline Ref<PassiveSkillsUI> Instance;

    std::vector<Ref<SceneObject>> Content;  // shown and hidden together
    Ref<Image> img_bg;
    Ref<Label> txt_header, txt_header2;
    std::vector<Ref<PassiveSkillCard>> skillsUI;
    Ref<Button> DefaultSelection;
    std::vector<Shared<CustomCardData>> customCards_characters;

    void SetData(const std::vector<Shared<Perk>>& perks, Ref<Character> taker);
    void SetData(const std::vector<Shared<CustomCardData>>& skills, const std::string& headerMain,
                 const std::string& headerSecond);
    void ShowUI();
    void OnSelectSkill(int index);
    // Takes the card if it is the selected one, and else selects it.
    void ActivateSkill(int index);
    // From opening until a card is taken.
    bool IsActive() const { return isActive_; }
    // Still on the screen, though perhaps already closing.
    bool IsVisible() const { return !Content.empty() && Content.front()->ActiveSelf(); }

    void OnCreate() override;
    void OnFrame() override;

private:
    void ShowContent(bool shown);
    void ShowCards(int count);
    void AnimateOpening();
    void AnimateClosing(int taken);
    Routine DisableCoroutine();

    Ref<Character> taker_;
    std::vector<Shared<Perk>> perks_;
    std::vector<Shared<CustomCardData>> customCards_;  // only one of the two lists is ever filled
    float selectionDelay_ = 0;
    bool isActive_ = false;
    bool isShowed_ = false;  // the cards have arrived
    int selected_ = 0;
    RoutineHandle closing_;
};

}  // namespace gloam
