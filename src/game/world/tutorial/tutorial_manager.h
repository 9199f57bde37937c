// A popup that explains one thing once for each player, over a game that stands still meanwhile.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Animator;
class Label;

struct Tutorial {
    std::string tutID;                  // also the stored key that says it was seen
    std::vector<std::string> tutTexts;  // the pages; in English they are the terms "tuts_<tutID><page>"
};

class TutorialManager : public Component {
public:
    Ref<Label> tutorialTextObj;
    std::vector<Tutorial> tuts;
    bool show = true;  // this scene allows popups
    int curTutIndex = 0, curStringIndex = 0;
    Ref<Animator> anim;

    void ShowTutorial(const std::string& tutID);
    // Makes it the current one, if there is one of that id.
    bool GetTutorial(const std::string& tutID);
    void TutorialTap();
    // Events of the popup's clips.
    void ChangeText() { ShowPage(curStringIndex + 1); }
    void UpdateRaycast(int canRaycast);

    void OnCreate() override;

private:
    void ShowPage(int page);

    bool inEnglish_ = true;
};

}  // namespace gloam
