/*
 * Works out who an event is for, and fills, prints and clears events. A NetAddress holds one
 * target code whose parity picks the entity or the global enum, and the checks here branch on that
 * parity before they interpret the code. Includes() then decides for one peer at a time, given the
 * sender.
 */
#include "platform/replication/net_event.h"

#include "platform/common/format.h"
#include "platform/replication/net_entity.h"

namespace gloam {
namespace {

struct Describer {
    std::string operator()(const Vec3& v) const { return Format("({0}, {1}, {2})", v.x, v.y, v.z); }
    std::string operator()(const Color& color) const { return "#" + color.ToHex(); }
    std::string operator()(const NetPose& pose) const { return (*this)(pose.position); }
    std::string operator()(const NetId& id) const { return id ? Format("{0}:{1}", id.owner, id.serial) : ""; }
    std::string operator()(const NetTokenPtr& token) const { return token ? "token" : ""; }
    // The fallback for kinds without an overload of their own, such as numbers and text. An exact
    // non-template match wins over it.
    std::string operator()(const auto& plain) const { return ToText(plain); }
};

// An entity's controller is always its owner.
bool EntityTargetsInclude(EntityEventTargets targets, bool isOwner, bool isSender) {
    using enum EntityEventTargets;
    switch (targets) {
        case Everyone: return true;
        case EveryoneExceptOwner:
        case EveryoneExceptController:
        case EveryoneExceptOwnerAndController: return !isOwner;
        case OnlyController:
        case OnlyOwner:
        case OnlyControllerAndOwner: return isOwner;
        case OnlySelf: return isSender;
    }
    return false;
}

}  // namespace

NetAddress NetAddress::Of(Ref<NetEntity> entity, EntityEventTargets targets) {
    if (!entity) throw std::invalid_argument("entity");
    if (!entity->IsAttached()) throw std::logic_error("You can not raise events on entities which are not attached");
    // The reliability is left at its default, so entity events start out unreliable, while the
    // global Create() overloads default to ReliableOrdered.
    return {static_cast<uint8_t>(targets), entity->Id()};
}

bool NetAddress::IsValid() const {
    // Every odd code from 1 to 15 is defined, as is every even one from 2 to 12, so an upper bound
    // is enough: 17 fails here and 14 below. Zero is even but names no target, hence the extra
    // test.
    if (IsForEntity()) return targets <= static_cast<uint8_t>(EntityEventTargets::OnlyControllerAndOwner);
    return targets != 0 && targets <= static_cast<uint8_t>(GlobalEventTargets::OnlySelf);
}

bool NetAddress::Includes(NetPeer peer, NetPeer sender) const {
    if (IsForEntity()) return EntityTargetsInclude(EntityEventTargets{targets}, peer == entity.owner, peer == sender);
    using enum GlobalEventTargets;
    switch (GlobalEventTargets{targets}) {
        case Everyone: return true;
        case Others: return peer != sender;
        case OnlyServer: return peer == NetPeer::host;
        case AllClients: return peer != NetPeer::host;
        case OneConnection: return peer == connection;
        case OnlySelf: return peer == sender;
    }
    return false;
}

std::string NetEvent::ToString() const {
    std::string text = Format("[{0}", SchemaType().name);
    for (const NetProperty* property : Properties()) {
        text += Format(" {0}={1}", property->Row().name, std::visit(Describer(), property->Value()));
    }
    return text + "]";
}

void NetEvent::WriteAt(size_t index, const NetValue& value) {
    Properties().at(index)->Write(value);
}

void NetEvent::WriteAt(size_t index, Ref<NetEntity> entity) {
    // A missing or detached entity is sent as the empty id instead of raising an error, unlike in
    // NetAddress::Of().
    WriteAt(index, entity && entity->IsAttached() ? entity->Id() : NetId());
}

void NetEvent::Reset() {
    NetObject::Reset();
    // Back to target code 0, which IsValid() refuses, so a reused event cannot keep its former
    // recipients.
    address = {};
    sender_ = NetPeer::none;
    fromSelf_ = false;
}

}  // namespace gloam
