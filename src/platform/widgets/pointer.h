// What the mouse, a finger or the pad does to a widget, and the interface through which a component hears of it.
#pragma once

#include <vector>

#include "platform/scene/scene.h"

namespace gloam {

enum class PointerButton { left, right, middle };

struct PointerEvent {
    static constexpr int kMouse = -1;

    int pointer = kMouse;  // or the id of a touch
    PointerButton button = PointerButton::left;
    Vec2 position{0, 0}, pressPosition{0, 0}, delta{0, 0};  // screen pixels, y up
    Vec2 scroll{0, 0};                                      // notches of the wheel
    Vec2 direction{0, 0};                                   // of a step of the pad or the arrow keys
    int clickCount = 1;
    Ref<SceneObject> target;  // what was hit, or is selected

    // Lets the event go on to the listeners above, as if this one had no handler for it.
    void PassOn() const { passedOn = true; }
    mutable bool passedOn = false;
};

// Derive a component from this as well and override what it needs. An event goes to the nearest object, from its
// target upwards, that handles it; enter and exit go to the whole chain, select and deselect to the target alone.
class PointerListener {
public:
    using Handler = void (PointerListener::*)(const PointerEvent&);

    virtual ~PointerListener() = default;
    virtual void OnPointerEnter(const PointerEvent& event) { event.PassOn(); }
    virtual void OnPointerExit(const PointerEvent& event) { event.PassOn(); }
    virtual void OnPointerDown(const PointerEvent& event) { event.PassOn(); }
    virtual void OnPointerUp(const PointerEvent& event) { event.PassOn(); }
    virtual void OnClick(const PointerEvent& event) { event.PassOn(); }
    virtual void OnBeginDrag(const PointerEvent& event) { event.PassOn(); }
    virtual void OnDrag(const PointerEvent& event) { event.PassOn(); }
    virtual void OnEndDrag(const PointerEvent& event) { event.PassOn(); }
    virtual void OnScroll(const PointerEvent& event) { event.PassOn(); }
    virtual void OnSelect(const PointerEvent& event) { event.PassOn(); }
    virtual void OnDeselect(const PointerEvent& event) { event.PassOn(); }
    virtual void OnStep(const PointerEvent& event) { event.PassOn(); }
    virtual void OnSubmit(const PointerEvent& event) { event.PassOn(); }
    virtual void OnCancel(const PointerEvent& event) { event.PassOn(); }
};

class Pointer {
public:
    // Whether the mouse or any finger is on the interface rather than on the world.
    static bool IsOverWidget();
    static bool IsOverWidget(Vec2 screenPoint);
    // Every widget that would catch the pointer there, topmost first.
    static std::vector<Ref<SceneObject>> ObjectsAt(Vec2 screenPoint);

    // Offers the event to the object's own listeners; true if one of them handled it.
    static bool Send(Ref<SceneObject> object, PointerListener::Handler handler, const PointerEvent& event);
    // Offers it to the object and then to its ancestors; returns the one that handled it.
    static Ref<SceneObject> Bubble(Ref<SceneObject> object, PointerListener::Handler handler,
                                   const PointerEvent& event);
};

}  // namespace gloam
