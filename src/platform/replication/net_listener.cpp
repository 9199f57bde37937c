/*
 * Finds the entity a behaviour belongs to and delivers notices to listeners. A listener is in a
 * shared list for as long as it exists, and Notify() walks a copy of that list.
 */
#include "platform/replication/net_listener.h"

namespace gloam {
namespace {

std::vector<NetListener*>& AllListeners() {
    static std::vector<NetListener*> listeners;
    return listeners;
}

}  // namespace

REFLECT(NetBehaviour, Component) {}
REFLECT(NetListener, Component) {}

// Once attached it stays with that entity, even if its object is moved under another.
Ref<NetEntity> NetBehaviour::Entity() const {
    // A missing or unattached entity is looked up again on each call, so the cache settles only on
    // an attached one.
    if (!entity_ || !entity_->IsAttached()) entity_ = GetComponentInParent<NetEntity>();
    return entity_;
}

bool NetBehaviour::IsAttached() const {
    const Ref<NetEntity> entity = Entity();
    return entity && entity->IsAttached();
}

bool NetBehaviour::IsOwner() const {
    const Ref<NetEntity> entity = Entity();
    return entity && entity->IsOwner();
}

NetListener::NetListener() {
    AllListeners().push_back(this);
}

NetListener::~NetListener() {
    std::erase(AllListeners(), this);
}

void NetListener::Notify(const std::function<void(NetListener&)>& notice) {
    // A notice may create or destroy listeners, which changes the shared list and would invalidate
    // a loop over it.
    const std::vector<Ref<NetListener>> listeners(AllListeners().begin(), AllListeners().end());
    for (const Ref<NetListener>& listener : listeners) {
        if (listener && listener->IsActiveAndEnabled()) listener->Guarded([&] { notice(*listener); });
    }
}

}  // namespace gloam
