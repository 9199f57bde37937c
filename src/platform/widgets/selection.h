// The one selected object of the interface, which the pad and the keys act on. There is no component to look for.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Selection {
public:
    static Ref<SceneObject> Current();
    // An empty reference clears the selection; the pad then does nothing until something is selected again.
    static void Set(Ref<SceneObject> object);
    static void Clear() { Set({}); }

    // Whether the pad or the keys were used after the pointer: only then does the selected control show its mark.
    static bool IsMarked();
    static void SetMarked(bool marked);

    // Switches steps, submit and cancel off while a screen reads the pad itself. A new scene starts with them on.
    static void SetNavigationEnabled(bool enabled);
    static bool IsNavigationEnabled();

    // True while an input field is edited or a drop-down is open, and in the frame that ends it: the keys and the
    // cancel button belong to that control then, and the game should not act on them too.
    static bool IsCapturing();
    static void Capture();
};

// Keeps pad navigation inside a window. When shown it selects `first`, if there is one; when hidden it hands the
// selection back to where it was before.
class FocusScope : public Component {
public:
    Ref<SceneObject> first;

    void OnEnable() override;
    void OnDisable() override;

private:
    Ref<SceneObject> selectedBefore_;
};

}  // namespace gloam
