/*
 * Turns an event's type id into a call of the matching OnEvent overload; an id outside the list
 * does nothing.
 */
#include "game/net_schema/event_listeners.h"

#include "game/net_schema/net_events.h"

namespace gloam {

void NetEventReceiver::Dispatch(const NetEvent& event) {
#define NET_DISPATCH_EVENT(Name) \
    case Name::kTypeId: return OnEvent(static_cast<const Name&>(event));
    switch (event.SchemaType().id) { NET_FOR_EACH_EVENT(NET_DISPATCH_EVENT) }
#undef NET_DISPATCH_EVENT
}

}  // namespace gloam
