/*
 * Finds the widgets under a screen point and offers pointer events to the listeners of an object.
 * Hits are gathered canvas by canvas; Bubble climbs from an object through its parents, calling
 * Send at each step until a listener keeps the event.
 */
#include "platform/widgets/pointer.h"

#include <ranges>

#include "platform/input/input.h"
#include "platform/widgets/canvas.h"
#include "platform/widgets/widget_tree.h"

namespace gloam {

bool Pointer::IsOverWidget() {
    if (Input::Touches().empty()) return IsOverWidget(Input::MousePosition());
    return std::ranges::any_of(Input::Touches(), [](const Touch& touch) { return IsOverWidget(touch.position); });
}

bool Pointer::IsOverWidget(Vec2 screenPoint) {
    return !ObjectsAt(screenPoint).empty();
}

std::vector<Ref<SceneObject>> Pointer::ObjectsAt(Vec2 screenPoint) {
    std::vector<Ref<SceneObject>> hits;
    const std::vector<Canvas*> canvases = Canvas::InOrder();
    for (Canvas* canvas : canvases | std::views::reverse) {
        WidgetTree::CollectHits(canvas->Box(), screenPoint, hits);
    }
    return hits;
}

bool Pointer::Send(Ref<SceneObject> object, PointerListener::Handler handler, const PointerEvent& event) {
    if (!object) return false;
    bool handled = false;
    for (const Ref<PointerListener>& listener : object->GetComponents<PointerListener>()) {
        const Ref<Component> component = listener.As<Component>();
        if (!component || !component->IsActiveAndEnabled()) continue;
        // Each listener gets its own copy with the flag cleared, so one that passes the event on
        // does not hide that another handled it.
        const PointerEvent offer = event;
        offer.passedOn = false;
        component->Guarded([&] { (listener.Get()->*handler)(offer); });
        handled |= !offer.passedOn;
    }
    return handled;
}

// The object is tested again after Send because a handler may destroy it; the climb then ends with
// an empty result.
Ref<SceneObject> Pointer::Bubble(Ref<SceneObject> object, PointerListener::Handler handler, const PointerEvent& event) {
    while (object && !Send(object, handler, event) && object) object = object->Parent();
    return object;
}

}  // namespace gloam
