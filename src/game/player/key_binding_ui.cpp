/*
 * Keeps a scrolling list of rows in step with the pad's selection and links neighbouring rows for
 * moving up and down. A selected row hands its object to SelectVertical, which reads the row's
 * number from its name, turns it into a scrollbar value and lets ScrollTo glide there. Until
 * Initialize has counted the rows, a selection scrolls nothing.
 */
#include "game/player/key_binding_ui.h"

#include "game/player/key_binding.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

constexpr int kRowsAboveTheFold = 5;
constexpr float kScrollRate = 6.5f;
constexpr float kArrived = 0.0005f;

}  // namespace

REFLECT_ENUM(AllButtons, Confirm, Cancel, NextSlot, PrevSlot, UseItem, NextRightMenu, Attack_Spd, Attack_Str,
             Attack_Spec, Run, Pause, Inventory, GetTarget, Roll, Left, Right, Up, Down);

REFLECT(KeyBinding_UI, Component) {
    FIELDS(KeyContainer_Prefab, ContainerTransform, VerticalScroll);
}

REFLECT(KeyContainer, Component) {
    FIELDS(keyCode, title, keyBut, KB);
    METHODS(ScrollIntoView);
}

void KeyBinding_UI::Initialize() {
    containerSize = ContainerTransform->ChildCount();
}

// Needs `i` of at least 1, and both rows must already be in the container.
void KeyBinding_UI::Nav(int i) {
    const Ref<Button> above = ContainerTransform->Child(i - 1)->GetComponentInChildren<Button>();
    const Ref<Button> below = ContainerTransform->Child(i)->GetComponentInChildren<Button>();
    above->down = below;
    below->up = above;
}

void KeyBinding_UI::SelectVertical(Ref<SceneObject> row) {
    const std::optional<int> number = ParseInt(row->Name());
    if (!KeyBinding::UsesGamepad() || !number || containerSize == 0) return;
    // The bar runs from 1 at row 0 down to 0 at the last row. With 18 rows, row 3 gives 15 / 18 =
    // 0.83 and row 10 gives (18 - 10 - 1) / 18 = 0.39.
    const int rowsBelow = containerSize - *number - (*number < kRowsAboveTheFold ? 0 : 1);
    // Two glides at once would pull the bar towards different targets.
    scrolling_.Stop();
    scrolling_ = Start(ScrollTo(Clamp01(static_cast<float>(rowsBelow) / containerSize)));
}

Routine KeyBinding_UI::ScrollTo(float target) {
    // Each step covers only a part of what is left, so the loop ends at a small distance and the
    // exact value is set afterwards.
    while (std::abs(VerticalScroll->value - target) > kArrived) {
        VerticalScroll->SetValue(Lerp(VerticalScroll->value, target, Time::RealDelta() * kScrollRate));
        co_await EndOfFrame();
    }
    VerticalScroll->SetValue(target);
}

}  // namespace gloam
