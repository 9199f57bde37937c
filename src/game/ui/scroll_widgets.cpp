/*
 * Joins the pad, mouse and fingers to lists, drop-downs and zoomable panels. Some components look
 * each frame at the selection or the input, others wait for events and pass them on or start a
 * glide. The drop-down parts look up the open list anew on each call and leave it alone when there
 * is none. Activate and Cancel must be called in turn, as one replaces the drop-down's upper
 * neighbour and the other restores it.
 */
#include "game/ui/scroll_widgets.h"

#include "game/player/key_binding.h"
#include "platform/input/input.h"
#include "platform/render/screen.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

constexpr float kCloseEnough = 0.05f;
constexpr float kZoomPerWheel = 0.05f;
constexpr float kZoomPerStick = -0.01f;
constexpr float kStickDeadZone = 0.16f;

Ref<ScrollView> OpenListOf(const SceneObject& dropdown) {
    const Ref<SceneObject> list = dropdown.Find("Dropdown List");
    return list ? list->GetComponent<ScrollView>() : nullptr;
}

bool IsMouseOver(Ref<SceneObject> object) {
    const std::vector<Ref<SceneObject>> hits = Pointer::ObjectsAt(Input::MousePosition());
    // A click outside the open list lands on its blocker, which covers the screen.
    return !hits.empty() && hits.front()->IsInside(object) && hits.front()->Name() != "Blocker";
}

Vec2 AsScreenFraction(Vec2 pixels) {
    return {pixels.x / static_cast<float>(Screen::Width()), pixels.y / static_cast<float>(Screen::Height())};
}

float PinchStep() {
    const std::span<const Touch> touches = Input::Touches();
    if (touches.size() != 2) return 0;
    // Taking each finger's last move away gives the gap before it. On a screen 1000 pixels wide
    // and high, fingers 300 apart that were 280 apart give 0.3 - 0.28 = 0.02, so spreading them
    // enlarges the panel.
    const Vec2 gap = touches[0].position - touches[1].position;
    const Vec2 gapBefore = gap - (touches[0].delta - touches[1].delta);
    return AsScreenFraction(gap).Length() - AsScreenFraction(gapBefore).Length();
}

}  // namespace

REFLECT(ButtonSelectionController, Component) {
    FIELDS(scrollRect, scrollPadding, debug);
}
REFLECT(DropdownAutoscroller, Component) {}
REFLECT(DropdownNavigation, Component) {
    FIELDS(selectFirstItem);
    METHODS(Activate, MoveScrollRect, Cancel);
}
REFLECT(ForceScroll, Component) {
    FIELDS(scroll, scrollValue, smoothValue, onlyGamepad);
}
REFLECT(RemoveEventTrigger_ByPlatform, Component) {
    FIELDS(Bubble, DisableEventTriggerWhileDragging);
}
REFLECT(ZoomScale, Component) {
    FIELDS(scaleMin, scaleMax, returnIfActive, maxPointerPosition);
}

void ButtonSelectionController::OnLateFrame() {
    const Ref<SceneObject> selected = Selection::Current();
    // lastSelected_ is updated before the other tests, so the list moves once for each change of
    // selection and the player may then scroll elsewhere.
    if (std::exchange(lastSelected_, selected) == selected || !selected || selected->Parent() != Owner()) return;
    const Ref<Widget> window = Widget::Of(scrollRect->Owner()->Parent());
    const Rect view = window->LocalRect();
    const Rect entry = Widget::Of(selected)->ScreenRect();
    // Both rectangles are compared in the window's own space, with y going up. A view from -100 to
    // 100 and an entry from 110 to 150 give above 50 and below -210, so with a padding of 20 the
    // list moves down by 70.
    const float above = window->FromScreen(entry.Max()).y - view.Max().y;
    const float below = view.y - window->FromScreen({entry.x, entry.y}).y;
    if (above <= 0 && below <= 0) return;
    const float distance = scrollPadding + std::max(above, below);
    scrollRect->offset.y += above > below ? -distance : distance;
    if (debug) Log::Info(above > below ? "Scroll up {0}" : "Scroll down {0}", distance);
}

void DropdownAutoscroller::OnFrame() {
    const Ref<ScrollView> list = OpenListOf(*Owner());
    const Ref<SceneObject> entry = Selection::Current();
    if (!list || !KeyBinding::UsesGamepad() || !entry || entry->Parent() != list->content->Owner()) return;
    const int last = entry->Parent()->ChildCount() - 1;
    const Ref<Scrollbar> bar = list->verticalBar;
    // A single entry leaves no range to scroll and would make the division below one by zero. With
    // the mouse over the drop-down the bar is left alone.
    if (last < 1 || !bar || !bar->Owner()->ActiveSelf() || IsMouseOver(Owner())) return;
    const float place = static_cast<float>(entry->SiblingIndex()) / static_cast<float>(last);
    // Entry 3 of a list whose last index is 10 gives 0.3, or 0.7 for a bar whose value grows
    // upwards.
    bar->SetValue(bar->direction == Slider::Direction::top_to_bottom ? place : 1 - place);
}

void DropdownNavigation::Activate() {
    Log::Info("Activate! {0}", Owner()->Name());
    const Ref<Dropdown> dropdown = GetComponent<Dropdown>();
    if (!dropdown) return Log::Warning("DROPDOWN NOT FOUND!");
    const Ref<ScrollView> list = OpenListOf(*Owner());
    if (!list) return;

    Ref<Control> previous;
    for (const Ref<Control>& entry : list->content->GetComponentsInChildren<Control>()) {
        if (!entry->interactable) continue;
        if (previous) {
            previous->down = entry;
            entry->up = previous;
        } else if (selectFirstItem) {
            entry->Select();
        }
        Ref<EventTrigger> trigger = entry->GetComponent<EventTrigger>();
        if (!trigger) trigger = entry->Owner()->AddComponent<EventTrigger>();
        // The trigger may remain from an earlier call, and clearing it keeps listeners from piling
        // up. The index counts all siblings, including entries that cannot be chosen, because
        // MoveScrollRect looks the child up by it.
        trigger->ClearAll();
        trigger->onSelect.Listen(this, [this, index = entry->Owner()->SiblingIndex()] { MoveScrollRect(index); });
        previous = entry;
    }
    // Going up from the drop-down now leads to its last usable entry; the old neighbour is kept
    // for Cancel.
    if (previous) prevSelectUp_ = std::exchange(dropdown->up, previous);
}

void DropdownNavigation::MoveScrollRect(int index) {
    Log::Info("MoveScrollRect : {0}", index);
    if (const Ref<ScrollView> list = OpenListOf(*Owner()))
        list->Reveal(Widget::Of(list->content->Owner()->Child(index)));
}

void DropdownNavigation::Cancel() {
    const Ref<Dropdown> dropdown = GetComponent<Dropdown>();
    if (!dropdown) return;
    if (prevSelectUp_) dropdown->up = prevSelectUp_;
    dropdown->Select();
}

void ForceScroll::OnSelect(const PointerEvent& /*event*/) {
    if (onlyGamepad && !KeyBinding::UsesGamepad()) return;
    if (std::abs(scrollValue - scroll->value) < kCloseEnough) return;
    gliding_.Stop();
    gliding_ = Start(Glide());
}

Routine ForceScroll::Glide() {
    // MoveTowards stops exactly at the target, which lets the loop compare with !=. smoothValue
    // must be above zero or the glide never ends; at 1, going from 0.2 to 0.8 takes about 0.6 s.
    for (float value = scroll->value; value != scrollValue;) {
        value = MoveTowards(value, scrollValue, smoothValue * Time::RealDelta());
        scroll->SetValue(value);
        co_await EndOfFrame();
    }
}

void RemoveEventTrigger_ByPlatform::HandleEventPropagation(Handler handler, const PointerEvent& event) const {
    if (!Bubble || !Owner()->Parent()) return;
    const PointerEvent copy = event;  // Whether the ancestors pass it on is their own affair.
    Pointer::Bubble(Owner()->Parent(), handler, copy);
}

void RemoveEventTrigger_ByPlatform::OnBeginDrag(const PointerEvent& event) {
    HandleEventPropagation(&PointerListener::OnBeginDrag, event);
    SetDragging(true);
}

void RemoveEventTrigger_ByPlatform::OnEndDrag(const PointerEvent& event) {
    HandleEventPropagation(&PointerListener::OnEndDrag, event);
    SetDragging(false);
}

void RemoveEventTrigger_ByPlatform::SetDragging(bool dragging) {
    // The state is recorded even when the option is off, and a repeated call changes nothing, so
    // OnDisable can close a drag that got no end event.
    if (std::exchange(dragging_, dragging) == dragging || !DisableEventTriggerWhileDragging) return;
    if (const Ref<EventTrigger> trigger = GetComponent<EventTrigger>()) trigger->SetEnabled(!dragging);
}

bool ZoomScale::IsBlocked() const {
    const Vec2 mouse = AsScreenFraction(Input::MousePosition());
    const bool limited = maxPointerPosition.x < 1 || maxPointerPosition.y < 1;
    if (limited && (mouse.x > maxPointerPosition.x || mouse.y > maxPointerPosition.y)) return true;
    return std::ranges::any_of(returnIfActive, [](Ref<SceneObject> cover) { return cover && cover->ActiveSelf(); });
}

void ZoomScale::OnFrame() {
    if (!KeyBinding::Instance || IsBlocked()) return;
    const float look = KeyBinding::Instance->InputData().rotateDirection.x;
    const float stickStep = std::abs(look) > kStickDeadZone ? look * kZoomPerStick : 0;
    const float step = Input::MouseWheel() * kZoomPerWheel + stickStep + PinchStep();
    // One scale goes to the whole panel, so x alone is read. At 1.18 a wheel step of 1 gives 1.23,
    // cut to a scaleMax of 1.2.
    if (step != 0) Owner()->SetLocalScale(Clamp(Owner()->LocalScale().x + step, scaleMin, scaleMax));
}

}  // namespace gloam
