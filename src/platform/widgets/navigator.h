// Holds the selection and sends it what the pads and keys of the playing players do: steps, submit and cancel.
#pragma once

#include "platform/widgets/pointer.h"

namespace gloam {

class Navigator {
public:
    bool enabled = true;
    bool marked = true;
    int capturedInFrame = -2;

    Ref<SceneObject> Selected() const { return selected_; }
    void Select(Ref<SceneObject> object);

    void BeginFrame();
    // Runs after the game has read the same buttons. If that moved the selection, the press is spent.
    void Navigate();

private:
    Vec2 NextStep();
    void Step(Vec2 direction);
    void Send(PointerListener::Handler handler, Vec2 direction = {});

    Ref<SceneObject> selected_;
    Ref<SceneObject> selectedAtStart_;
    bool cleared_ = true;  // as against lost, when the selected object went away
    Vec2 lastPlace_;
    Vec2 heldDirection_;
    float nextRepeatAt_ = 0;
};

}  // namespace gloam
