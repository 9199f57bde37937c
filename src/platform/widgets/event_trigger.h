// Turns what happens to a widget into events that content can wire to methods. Those with no listener pass on.
#pragma once

#include "platform/widgets/pointer.h"

namespace gloam {

// Each override hands its own event to Raise, which invokes the listeners or, if there are none,
// calls PassOn. Wiring a listener therefore also decides that the pointer event is not passed on
// from here, separately for each kind of event.
class EventTrigger : public Component, public PointerListener {
public:
    // These carry no argument: a listener learns that something happened, but not where or by
    // which pointer.
    Event<> onEnter, onExit, onDown, onUp, onClick, onBeginDrag, onDrag, onEndDrag;
    Event<> onSelect, onDeselect, onSubmit, onCancel;

    void ClearAll();

    void OnPointerEnter(const PointerEvent& event) override { Raise(onEnter, event); }
    void OnPointerExit(const PointerEvent& event) override { Raise(onExit, event); }
    void OnPointerDown(const PointerEvent& event) override { Raise(onDown, event); }
    void OnPointerUp(const PointerEvent& event) override { Raise(onUp, event); }
    void OnClick(const PointerEvent& event) override { Raise(onClick, event); }
    void OnBeginDrag(const PointerEvent& event) override { Raise(onBeginDrag, event); }
    void OnDrag(const PointerEvent& event) override { Raise(onDrag, event); }
    void OnEndDrag(const PointerEvent& event) override { Raise(onEndDrag, event); }
    void OnSelect(const PointerEvent& event) override { Raise(onSelect, event); }
    void OnDeselect(const PointerEvent& event) override { Raise(onDeselect, event); }
    void OnSubmit(const PointerEvent& event) override { Raise(onSubmit, event); }
    void OnCancel(const PointerEvent& event) override { Raise(onCancel, event); }

private:
    // Exactly one of the two happens per call: the listeners are invoked or the event is passed
    // on.
    static void Raise(Event<>& wired, const PointerEvent& event);
};

}  // namespace gloam
