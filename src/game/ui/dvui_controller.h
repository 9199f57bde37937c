// How every panel appears and goes: animated in real time, and on hiding optionally back to play.
// The animator beside it has the triggers "OnEnable" and "OnDisable"; its hide animation deactivates the panel.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class DVUI_Controller : public Component {
public:
    // What hiding does besides the animation.
    bool changeTimeScale_Hide = true;
    bool changeGameManagerState_Hide = false;
    bool hideGoldAndGems = true;
    bool saveOnClose = false;

    bool show = false;    // False from the start of the hide animation.
    Ref<SceneObject> UI;  // The child named "UI".

    // On a panel that is already shown this replays the animation.
    void Show();
    void Hide();

    void OnCreate() override;
    void OnEnable() override;

private:
    // False for a panel without an animator.
    bool Animate(std::string_view trigger, std::string_view opposite);
};

}  // namespace gloam
