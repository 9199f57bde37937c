/*
 * Ties the component's life to the session's world and reports wrong state types, both when data
 * is validated and when code asks for a state.
 */
#include "platform/replication/net_entity.h"

#include "platform/replication/net_session.h"

namespace gloam {

REFLECT(NetEntity, Component) {
    FIELDS(state, hostOnly, keepAcrossScenes, outlivesSession);
    type.Order(-100);  // so that its behaviours hear OnDetached before they are destroyed
}

void NetEntity::OnDestroy() {
    const std::shared_ptr<NetSession> session = NetSession::Current();
    // The session or its world may already be gone when the object is destroyed, and an entity
    // that is not attached has no id to give back.
    if (attached_ && session && session->World()) session->World()->Release(id_);
}

void NetEntity::Validate() const {
    static const NetRegistry registry = NetRegistry::FromSchema();
    // The name must belong to a state; another registered type, such as an event, is refused too.
    const NetType* type = registry.Find(NetKeyOf(state));
    if (!type || type->role != NetType::Role::state) throw DataError(Format("'{0}' is not a state type", state));
}

void NetEntity::FailForState(const char* typeName) const {
    if (!state_) throw std::logic_error(Format("{0} has no state: it was never attached", Owner()->Path()));
    throw std::logic_error(Format("{0} has a {1}, not a {2}", Owner()->Path(), state, typeName));
}

}  // namespace gloam
