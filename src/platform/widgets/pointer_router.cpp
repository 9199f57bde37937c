/*
 * Turns the state of the mouse and the touches into enter, exit, press, drag, click and scroll
 * events. Route finds the topmost object under each pointer, tells Hover about it, and then leads
 * one Press per button or finger through GoDown, Move and ComeUp. A Press remembers who is owed
 * the release and who took the drag, so later events reach those objects even when the pointer has
 * left them.
 */
#include "platform/widgets/pointer_router.h"

#include "platform/input/input.h"
#include "platform/widgets/selection.h"

namespace gloam {
namespace {

constexpr float kDragThreshold = 10;
constexpr float kDoubleClickSeconds = 0.35f;
// The order must match PointerButton, since RouteMouse casts the index into this array to that
// type.
constexpr std::array kMouseButtons{MouseButton::left, MouseButton::right, MouseButton::middle};

Ref<SceneObject> TopmostAt(Vec2 point) {
    const std::vector<Ref<SceneObject>> hits = Pointer::ObjectsAt(point);
    return hits.empty() ? nullptr : hits.front();
}

// Climbs from the first object until the second lies inside it, so going down on a button's label
// and up on its icon still clicks the button.
Ref<SceneObject> CommonAncestor(Ref<SceneObject> first, Ref<SceneObject> second) {
    while (first && second && !second->IsInside(first)) first = first->Parent();
    return second ? first : nullptr;
}

}  // namespace

void PointerRouter::Route() {
    RouteMouse();
    RouteTouches();
}

void PointerRouter::RouteMouse() {
    PointerEvent event;
    event.position = Input::MousePosition();
    event.delta = event.position - std::exchange(mouse_, event.position);
    event.scroll = {0, Input::MouseWheel()};
    // A mouse that lies idle beside a pad or a touch screen hovers over nothing.
    const DeviceType device = Input::LastUsedDevice();
    if (device == DeviceType::pad || device == DeviceType::touch) mouseInUse_ = false;
    const bool clicked = std::ranges::any_of(kMouseButtons, [](MouseButton button) { return Input::WentDown(button); });
    mouseInUse_ |= clicked || event.delta != Vec2{} || event.scroll.y != 0;
    if (mouseInUse_) event.target = TopmostAt(event.position);
    Hover(event);

    for (std::size_t i = 0; i < buttons_.size(); ++i) {
        event.button = static_cast<PointerButton>(i);
        if (Input::WentDown(kMouseButtons[i])) {
            GoDown(buttons_[i], event);
        } else {
            Move(buttons_[i], event);
        }
        // A button that went down and up again between two frames gets both GoDown and ComeUp in
        // this pass.
        if (!Input::IsHeld(kMouseButtons[i])) ComeUp(buttons_[i], event.target);
    }
    if (event.scroll.y != 0) Pointer::Bubble(event.target, &PointerListener::OnScroll, event);
}

void PointerRouter::RouteTouches() {
    for (const Touch& touch : Input::Touches()) {
        PointerEvent event;
        event.pointer = touch.finger;
        event.position = touch.position;
        event.delta = touch.delta;
        event.target = TopmostAt(touch.position);
        Hover(event);
        Press& press = fingers_[touch.finger];
        if (touch.phase == Touch::Phase::began) {
            GoDown(press, event);
        } else {
            Move(press, event);
        }
        if (touch.phase != Touch::Phase::ended) continue;
        // The finger is gone, so the target is taken out of the event and the Hover below sends
        // the exits.
        ComeUp(press, std::exchange(event.target, nullptr));
        Hover(event);
    }
}

void PointerRouter::Hover(const PointerEvent& event) {
    Chain chain;
    for (Ref<SceneObject> object = event.target; object; object = object->Parent()) chain.push_back(object);
    // Objects in both chains hear nothing: going from a button to its label sends one enter, to
    // the label alone.
    const Chain before = std::exchange(hovered_[event.pointer], chain);
    for (const Ref<SceneObject>& object : before) {
        if (!Contains(chain, object)) Pointer::Send(object, &PointerListener::OnPointerExit, event);
    }
    for (const Ref<SceneObject>& object : chain) {
        if (!Contains(before, object)) Pointer::Send(object, &PointerListener::OnPointerEnter, event);
    }
}

void PointerRouter::GoDown(Press& press, const PointerEvent& event) {
    // Ends a press that is still down; with nothing under it, no click comes of it.
    ComeUp(press, nullptr);
    // Timed from press to press: on one target, presses at 0, 0.3 and 0.6 seconds count 1, 2 and
    // 3.
    const bool again = event.target == lastPressed_ && Time::RealNow() - lastPressedAt_ < kDoubleClickSeconds;
    clickCount_ = again ? clickCount_ + 1 : 1;
    lastPressed_ = event.target;
    lastPressedAt_ = Time::RealNow();
    Selection::SetMarked(false);

    press = {event, nullptr, nullptr, true, false, true};
    press.event.pressPosition = event.position;
    press.event.clickCount = clickCount_;
    press.holder = Pointer::Bubble(event.target, &PointerListener::OnPointerDown, press.event);
    if (!press.holder) press.holder = event.target;
}

void PointerRouter::Move(Press& press, const PointerEvent& event) {
    if (!press.down || event.position == press.event.position) return;
    // Movement below the threshold is used up here: after steps of 6 and 6 pixels the drag begins
    // with a delta of 6, not 12.
    press.event.delta = event.position - press.event.position;
    press.event.position = event.position;
    if (press.dragOffered) {
        Pointer::Send(press.dragged, &PointerListener::OnDrag, press.event);
    } else if (Distance(event.position, press.event.pressPosition) >= kDragThreshold) {
        BeginDrag(press);
    }
}

// A drag that goes to an object above the pressed one, such as a scroll view, takes the press away from it.
void PointerRouter::BeginDrag(Press& press) {
    // Set even if nobody takes the drag, so that it is offered once per press.
    press.dragOffered = true;
    for (Ref<SceneObject> object = press.event.target; object && !press.dragged;) {
        // Read first, because a handler may destroy the object.
        const Ref<SceneObject> parent = object->Parent();
        const bool begun = Pointer::Send(object, &PointerListener::OnBeginDrag, press.event);
        // Either handler is enough, so a component that only handles OnDrag can take the drag as
        // well.
        if (Pointer::Send(object, &PointerListener::OnDrag, press.event) || begun) press.dragged = object;
        object = parent;
    }
    if (!press.dragged) return;
    press.mayClick = false;
    if (press.holder && !press.dragged->IsInside(press.holder)) {
        // Emptying the holder keeps ComeUp from sending the release a second time.
        Pointer::Bubble(std::exchange(press.holder, nullptr), &PointerListener::OnPointerUp, press.event);
    }
}

void PointerRouter::ComeUp(Press& press, Ref<SceneObject> under) {
    if (!std::exchange(press.down, false)) return;
    Pointer::Bubble(press.holder, &PointerListener::OnPointerUp, press.event);
    if (press.mayClick) {
        Pointer::Bubble(CommonAncestor(press.event.target, under), &PointerListener::OnClick, press.event);
    }
    Pointer::Send(press.dragged, &PointerListener::OnEndDrag, press.event);
}

}  // namespace gloam
