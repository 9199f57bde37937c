// The description of one type of the schema, which is also the pool of its instances.
#pragma once

#include <array>
#include <memory>
#include <typeinfo>

#include "platform/replication/net_property.h"

namespace gloam {

class NetEvent;
class NetState;

// Names a type on this peer only; the wire carries the id.
using NetTypeKey = std::array<uint8_t, 16>;
NetTypeKey NetKeyOf(std::string_view typeName);

struct NetReturnToPool {
    void operator()(NetObject* object) const;
};

template <class T>
using NetPooled = std::unique_ptr<T, NetReturnToPool>;

class NetType {
public:
    enum class Role { state, event, command, group };
    using Factory = std::unique_ptr<NetObject> (*)();

    // Built on first use and never destroyed, since instances may come back while the process exits.
    template <class T>
    static const NetType& Of() {
        static const NetType& type = *new NetType(T::kTypeId, T::kTypeName, RoleOf<T>(), typeid(T), &Make<T>);
        return type;
    }

    // An instance with every value at zero. T is the type's class or one of its bases.
    template <class T = NetObject>
    NetPooled<T> Create() const {
        return NetPooled<T>(static_cast<T*>(Take().release()));
    }

    const int id;
    const std::string_view name;
    const NetTypeKey key;
    const Role role;
    const std::type_info& described;

private:
    friend struct NetReturnToPool;

    // Lets a group stand alone.
    template <class Group>
    struct Holder : NetObject {
        Group group{this, ""};
    };

    template <class T>
    static std::unique_ptr<NetObject> Make() {
        return std::make_unique<std::conditional_t<std::is_base_of_v<NetObject, T>, T, Holder<T>>>();
    }

    template <class T>
    static constexpr Role RoleOf() {
        if (std::is_base_of_v<NetState, T>) return Role::state;
        if (std::is_base_of_v<NetEvent, T>) return Role::event;
        return std::is_base_of_v<NetObject, T> ? Role::command : Role::group;
    }

    NetType(int typeId, std::string_view typeName, Role typeRole, const std::type_info& type, Factory factory);
    std::unique_ptr<NetObject> Take() const;
    void TakeBack(std::unique_ptr<NetObject> object) const;

    Factory factory_;
    mutable std::vector<std::unique_ptr<NetObject>> pool_;
};

}  // namespace gloam
