/*
 * Raises a wired event or, when it has no listeners, passes the pointer event on.
 */
#include "platform/widgets/event_trigger.h"

namespace gloam {

REFLECT(EventTrigger, Component) {
    FIELDS(onEnter, onExit, onDown, onUp, onClick, onBeginDrag, onDrag, onEndDrag, onSelect, onDeselect, onSubmit,
           onCancel);
}

void EventTrigger::ClearAll() {
    // An event added to the class must be listed here too, or ClearAll leaves its listeners
    // attached.
    for (Event<>* wired : {&onEnter, &onExit, &onDown, &onUp, &onClick, &onBeginDrag, &onDrag, &onEndDrag, &onSelect,
                           &onDeselect, &onSubmit, &onCancel}) {
        *wired = {};
    }
}

void EventTrigger::Raise(Event<>& wired, const PointerEvent& event) {
    if (wired.IsEmpty()) return event.PassOn();
    wired.Invoke();
}

}  // namespace gloam
