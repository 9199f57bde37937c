/*
 * Keeps one selected object and turns menu input into events for it. BeginFrame() notes the
 * selection and its place, and Navigate() later acts only if the selection is still the same,
 * sending at most one of submit, cancel or step. If the selected object is gone or inactive, a
 * step selects the control nearest to its last place instead.
 */
#include "platform/widgets/navigator.h"

#include "platform/input/input_player.h"
#include "platform/widgets/control.h"

namespace gloam {
namespace {

constexpr float kStepThreshold = 0.5f;
constexpr float kFirstRepeatSeconds = 0.4f;
constexpr float kRepeatSeconds = 0.11f;

bool WentDown(std::string_view action) {
    for (int i = 0; i < InputPlayer::kCount; ++i) {
        if (InputPlayer::Get(i).isPlaying && InputPlayer::Get(i).WentDown(action)) return true;
    }
    return false;
}

// Adds up the pushes of all playing players, so opposite ones cancel out, and snaps to one axis:
// (0.6, 0.3) becomes (1, 0). A tie goes to the vertical.
Vec2 HeldDirection() {
    Vec2 push;
    for (int i = 0; i < InputPlayer::kCount; ++i) {
        const InputPlayer& player = InputPlayer::Get(i);
        if (player.isPlaying) push += {player.Axis("MenuHorizontal"), player.Axis("MenuVertical")};
    }
    if (push.Length() < kStepThreshold) return {};
    return std::abs(push.x) > std::abs(push.y) ? Vec2{Sign(push.x), 0} : Vec2{0, Sign(push.y)};
}

}  // namespace

void Navigator::Select(Ref<SceneObject> object) {
    cleared_ = !object;
    if (object == selected_) return;
    PointerEvent event;
    // The new selection is in place before any listener runs, so a listener may call Select()
    // itself; the check before OnSelect then drops the event for an object that is no longer
    // selected.
    event.target = std::exchange(selected_, object);
    Pointer::Send(event.target, &PointerListener::OnDeselect, event);
    event.target = object;
    if (selected_ == object) Pointer::Send(object, &PointerListener::OnSelect, event);
}

void Navigator::BeginFrame() {
    selectedAtStart_ = selected_;
    if (selected_ && selected_->ActiveInHierarchy()) lastPlace_ = selected_->Position2D();
    if (Input::LastUsedDevice() == DeviceType::pad) marked = true;
}

void Navigator::Navigate() {
    if (cleared_ || !enabled) return;
    // Asked before the early return, so that a held direction is not taken for a new one in the
    // next frame.
    const Vec2 direction = NextStep();
    if (selected_ != selectedAtStart_) return;
    if (WentDown("Accept")) {
        Send(&PointerListener::OnSubmit);
    } else if (WentDown("Cancel")) {
        Send(&PointerListener::OnCancel);
    } else if (direction != Vec2{}) {
        Step(direction);
    }
}

// A new direction counts at once, repeats after 0.4 seconds and then every 0.11 while it is held.
Vec2 Navigator::NextStep() {
    const Vec2 direction = HeldDirection();
    const bool changed = std::exchange(heldDirection_, direction) != direction;
    if (!changed && Time::RealNow() < nextRepeatAt_) return {};
    nextRepeatAt_ = Time::RealNow() + (changed ? kFirstRepeatSeconds : kRepeatSeconds);
    return direction;
}

void Navigator::Step(Vec2 direction) {
    if (selected_ && selected_->ActiveInHierarchy()) {
        marked = true;
        Send(&PointerListener::OnStep, direction);
    } else if (const Ref<Control> nearest = Control::NearestInWindow(lastPlace_)) {
        Select(nearest->Owner());
    }
}

void Navigator::Send(PointerListener::Handler handler, Vec2 direction) {
    if (!selected_ || !selected_->ActiveInHierarchy()) return;
    PointerEvent event;
    event.target = selected_;
    event.direction = direction;
    Pointer::Bubble(selected_, handler, event);
}

}  // namespace gloam
