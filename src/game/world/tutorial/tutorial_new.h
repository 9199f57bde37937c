// What the tutorial writes on the screen: a box of pages on either side, a short hint, and a pointing hand.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Animator;
class AudioClip;
class ClipPlayer;
class Label;
class ScriptManager;

class TutorialNew : public Component {
public:
    Ref<ScriptManager> Manager;
    Ref<Label> tutorialText, tutorialTextLeft, tutMessage_Label;
    Ref<Animator> tutMessageAnim;
    Ref<SceneObject> Hand;
    Shared<AudioClip> sfx_showTutor, sfx_press;

    Ref<ClipPlayer> animator;
    std::vector<std::string> strs;  // the pages
    int index = 0;
    bool right = true;
    bool canClose = true;   // the player may turn the pages
    bool showed = false;    // a page is up
    bool isShowed = false;  // and typed to its end

    void ShowMessage(std::vector<std::string> pages, bool closable, bool onRight, bool useDrawAnimation);
    // Finishes the typing, or else turns the page.
    void RequestMessage(bool closeAnyway);
    void ShowTutorialMessage(const std::string& s, float delay);
    void HideTutorialMessage();
    // The position is for a screen of 1280 x 800, and the angle is added to the hand's own.
    void SetHandPosition(Vec2 position, float angle);

    void OnCreate() override;
    void OnFrame() override;

private:
    Ref<Label> Page() const { return right ? tutorialText : tutorialTextLeft; }
    std::string ContinueLine() const;
    void PlayClip(std::string_view rightClip);
    Routine DrawText(std::string line);
    Routine ChangePage();

    bool forcedDrawText_ = false;
    RoutineHandle typing_, hint_;
};

}  // namespace gloam
