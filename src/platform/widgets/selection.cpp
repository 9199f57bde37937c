/*
 * Forwards the selection calls to the Navigator of the widget system, which holds the state.
 * FocusScope remembers what was selected outside its window when enabled and gives it back when
 * disabled.
 */
#include "platform/widgets/selection.h"

#include "platform/widgets/widget_system.h"

namespace gloam {
namespace {

Navigator& TheNavigator() {
    return SystemOf<WidgetSystem>().navigator;
}

}  // namespace

REFLECT(FocusScope, Component) {
    FIELDS(first);
    // After the controls, which must be enabled to hear that they are selected.
    type.Order(1);
}

Ref<SceneObject> Selection::Current() {
    return TheNavigator().Selected();
}

void Selection::Set(Ref<SceneObject> object) {
    TheNavigator().Select(object);
}

bool Selection::IsMarked() {
    return TheNavigator().marked;
}

void Selection::SetMarked(bool marked) {
    TheNavigator().marked = marked;
}

void Selection::SetNavigationEnabled(bool enabled) {
    TheNavigator().enabled = enabled;
}

bool Selection::IsNavigationEnabled() {
    return TheNavigator().enabled;
}

bool Selection::IsCapturing() {
    // A control has to call Capture in each frame it stays busy: captured in frame 10, this holds
    // in frames 10 and 11.
    return Time::FrameCount() - TheNavigator().capturedInFrame <= 1;
}

void Selection::Capture() {
    TheNavigator().capturedInFrame = Time::FrameCount();
}

void FocusScope::OnEnable() {
    const Ref<SceneObject> current = Selection::Current();
    selectedBefore_ = current && !current->IsInside(Owner()) ? current : nullptr;
    if (first) Selection::Set(first);
}

void FocusScope::OnDisable() {
    const Ref<SceneObject> current = Selection::Current();
    // A selection that has already moved outside the window is left alone.
    if (!current || !current->IsInside(Owner())) return;
    // The earlier object may have been destroyed or hidden meanwhile; then nothing is selected.
    Selection::Set(selectedBefore_ && selectedBefore_->ActiveInHierarchy() ? selectedBefore_ : nullptr);
}

}  // namespace gloam
