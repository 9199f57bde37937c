// The list of the key-binding page, which scrolls after the pad's selection, and its rows.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Button;
class Label;
class Scrollbar;

// clang-format off
enum class AllButtons {
    Confirm, Cancel, NextSlot, PrevSlot, UseItem, NextRightMenu, Attack_Spd, Attack_Str, Attack_Spec,
    Run, Pause, Inventory, GetTarget, Roll, Left, Right, Up, Down
};
// clang-format on

class KeyBinding_UI : public Component {
public:
    Ref<SceneObject> KeyContainer_Prefab;
    Ref<SceneObject> ContainerTransform;  // Holds the rows, each named by its number.
    Ref<Scrollbar> VerticalScroll;
    int containerSize = 0;

    void Initialize();
    // Makes row `i` and the one above it each other's neighbours.
    void Nav(int i);
    void SelectVertical(Ref<SceneObject> row);

    void OnFirstFrame() override { Initialize(); }

private:
    Routine ScrollTo(float target);

    RoutineHandle scrolling_;
};

class KeyContainer : public Component {
public:
    AllButtons keyCode = AllButtons::Confirm;
    Ref<Label> title;
    Ref<Button> keyBut;
    Ref<KeyBinding_UI> KB;

    // For the select event of the row's buttons.
    void ScrollIntoView() { KB->SelectVertical(Owner()); }
};

}  // namespace gloam
