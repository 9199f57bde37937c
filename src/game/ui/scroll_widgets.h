// Components that make lists, drop-downs and maps usable with a pad, the wheel and fingers.
#pragma once

#include "platform/widgets/pointer.h"

namespace gloam {

class Control;
class Scrollbar;
class Widget;

// On a list's container: moves the list so that a newly selected child is in sight.
class ButtonSelectionController : public Component {
public:
    Ref<Widget> scrollRect;  // What is moved; its parent is the window onto it.
    float scrollPadding = 20;
    bool debug = false;

    void OnLateFrame() override;

private:
    Ref<SceneObject> lastSelected_;
};

// On a drop-down: keeps its open list scrolled in step with the pad's selection.
class DropdownAutoscroller : public Component {
public:
    void OnFrame() override;
};

// On a drop-down: chains the entries of its open list for the pad. Call Activate when it opens and Cancel when it
// closes.
class DropdownNavigation : public Component {
public:
    bool selectFirstItem = true;

    void Activate();
    void MoveScrollRect(int index);
    void Cancel();

private:
    Ref<Control> prevSelectUp_;
};

// On a control: glides a scroll bar to a set value when the control is selected.
class ForceScroll : public Component, public PointerListener {
public:
    Ref<Scrollbar> scroll;
    float scrollValue = 0;
    float smoothValue = 1;  // Change a second.
    bool onlyGamepad = true;

    void OnSelect(const PointerEvent& event) override;

private:
    Routine Glide();

    // Two controls must not pull one bar their own ways.
    static inline RoutineHandle gliding_;
};

// On a control with an event trigger: hands scrolling and dragging on to the scroll view behind it.
class RemoveEventTrigger_ByPlatform : public Component, public PointerListener {
public:
    bool Bubble = true;
    bool DisableEventTriggerWhileDragging = true;

    void OnScroll(const PointerEvent& event) override { HandleEventPropagation(&PointerListener::OnScroll, event); }
    void OnDrag(const PointerEvent& event) override { HandleEventPropagation(&PointerListener::OnDrag, event); }
    void OnBeginDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnDisable() override { SetDragging(false); }

private:
    void HandleEventPropagation(Handler handler, const PointerEvent& event) const;
    void SetDragging(bool dragging);

    bool dragging_ = false;
};

// On a panel: zooms it with the wheel, the right stick or two fingers.
class ZoomScale : public Component {
public:
    float scaleMin = 0.8f, scaleMax = 1.2f;
    std::vector<Ref<SceneObject>> returnIfActive;  // No zooming while any of these is shown.
    Vec2 maxPointerPosition{1, 1};                 // Nor with the mouse beyond this fraction of the screen.

    void OnFrame() override;

private:
    bool IsBlocked() const;
};

}  // namespace gloam
