/*
 * Derives type keys from names and recycles instances: Take() hands one out of the pool and stamps
 * it with its type, which is how NetReturnToPool later finds the pool that the instance goes back
 * to.
 */
#include "platform/replication/net_type.h"

#include <cstring>

#include "platform/common/bytes.h"

namespace gloam {

NetTypeKey NetKeyOf(std::string_view typeName) {
    const uint64_t halves[] = {HashBytes(AsBytes(typeName), 1), HashBytes(AsBytes(typeName), 2)};
    NetTypeKey key;
    std::memcpy(key.data(), halves, key.size());
    return key;
}

void NetReturnToPool::operator()(NetObject* object) const {
    object->SchemaType().TakeBack(std::unique_ptr<NetObject>(object));
}

NetType::NetType(int typeId, std::string_view typeName, Role typeRole, const std::type_info& type, Factory factory)
    : id(typeId), name(typeName), key(NetKeyOf(typeName)), role(typeRole), described(type), factory_(factory) {}

std::unique_ptr<NetObject> NetType::Take() const {
    if (pool_.empty()) pool_.push_back(factory_());
    std::unique_ptr<NetObject> object = std::move(pool_.back());
    pool_.pop_back();
    object->type_ = this;
    return object;
}

void NetType::TakeBack(std::unique_ptr<NetObject> object) const {
    // Cleared on the way in, so that Take() can hand out a pooled instance without clearing it.
    object->Reset();
    pool_.push_back(std::move(object));
}

}  // namespace gloam
