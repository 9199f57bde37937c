// Replicated properties, and the macros with which a type declares its table of them:
//
//     struct ILampState : NetState {
//         NET_TYPE(60, "LampState");
//         NET_PROPERTY(int, Oil, .range = {0, 100});
//     };
//
// `lamp.Oil()` reads, `lamp.Oil = 5` writes, and `ILampState::OilRow` is the row. The order of the declarations is
// the order on the wire.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/common/color.h"
#include "platform/common/vec.h"
#include "platform/replication/net_ids.h"
#include "platform/replication/net_row.h"
#include "platform/replication/net_token.h"
#include "platform/scene/ref.h"

namespace gloam {

class NetEntity;
class NetObject;
class NetProperty;
class NetType;
class SceneObject;

struct NetPose {
    Vec3 position = {};
    float angle = 0;
    int jumps = 0;  // counts teleports, so that other peers know not to glide

    bool operator==(const NetPose&) const = default;
};

// A trigger holds an int: how often it has fired.
using NetValue = std::variant<bool, int, float, Vec3, std::string, Color, NetPose, NetId, NetTokenPtr>;

// A set of properties: a whole state or event, or a named part of one.
class NetGroup {
public:
    NetGroup(NetGroup* parent, const char* name, int element = -1)
        : root_(parent->root_), name_(name), element_(element) {}
    NetGroup(const NetGroup&) = delete;
    NetGroup& operator=(const NetGroup&) = delete;

protected:
    explicit NetGroup(NetObject* root) : root_(root) {}

private:
    friend class NetProperty;
    NetObject* root_;
    const char* name_ = "";
    int element_ = -1;
};

// A state, an event or a command: its properties as one flat table, those of its parts included.
class NetObject : public NetGroup {
public:
    NetObject() : NetGroup(this) {}
    virtual ~NetObject() = default;

    const NetType& SchemaType() const { return *type_; }
    const std::vector<NetProperty*>& Properties() const { return properties_; }
    // The first property with that path, or null.
    NetProperty* FindProperty(std::string_view path) const;

protected:
    virtual bool AcceptsWrites() const { return true; }
    virtual void OnChanged(const NetProperty&) {}
    // Makes the object as good as new for its next user.
    virtual void Reset();

private:
    friend class NetProperty;
    friend class NetType;
    const NetType* type_ = nullptr;
    std::vector<NetProperty*> properties_;
};

// What all kinds of property share; the layer works with this, game code with the typed classes below.
class NetProperty {
public:
    NetProperty(NetGroup* group, const NetRow& row, int element = -1);
    NetProperty(const NetProperty&) = delete;
    NetProperty& operator=(const NetProperty&) = delete;

    const NetRow& Row() const { return row_; }
    int Index() const { return index_; }
    // Its place in an array, or that of the group it is in; otherwise -1.
    int Element() const { return element_; }
    int Priority() const;
    // True for "Name", and inside a group for "Group" and "Group.Name". An array's name ends in "[]".
    bool HasPath(std::string_view path) const;

    const NetValue& Value() const { return value_; }
    bool WasWritten() const { return written_; }
    // A write by this peer: clamped, and ignored on the copy of an entity that another peer owns.
    void Write(NetValue value);
    // Takes a value that another peer wrote. Returns whether it differs from the one before.
    bool Receive(NetValue value);
    virtual void Reset();

protected:
    ~NetProperty() = default;
    void WriteText(std::string_view text);
    NetObject& Object() const { return *group_.root_; }
    bool IsWritable() const { return Object().AcceptsWrites(); }

private:
    NetGroup& group_;
    const NetRow& row_;
    int index_;
    int element_;
    bool written_ = false;
    NetValue value_;
};

template <class T>
class NetReadOnly : public NetProperty {
public:
    using NetProperty::NetProperty;
    const T& operator()() const { return *std::get_if<T>(&Value()); }
};

template <class T>
class NetField : public NetReadOnly<T> {
public:
    using NetReadOnly<T>::NetReadOnly;
    void operator=(const T& value) { this->Write(value); }
};

// Texts are not compared: assigning anything but the stored text itself counts as a change.
template <>
class NetField<std::string> : public NetReadOnly<std::string> {
public:
    using NetReadOnly::NetReadOnly;
    void operator=(std::string_view text) { WriteText(text); }
};

// Reads as empty where the entity is not attached on this peer.
template <>
class NetField<Ref<NetEntity>> : public NetProperty {
public:
    using NetProperty::NetProperty;
    Ref<NetEntity> operator()() const;
    void operator=(Ref<NetEntity> entity);
};

// The position and rotation of an object: read from it on the owner, written to it on the other peers.
class NetTransform : public NetReadOnly<NetPose> {
public:
    using NetReadOnly::NetReadOnly;
    void Bind(Ref<SceneObject> object);
    void Unbind() { target_ = {}; }
    Ref<SceneObject> Target() const { return target_; }
    // Moves the bound object, and on the owner makes every other peer jump there too.
    void Teleport(Vec3 position);

    // For the layer: takes the bound object's pose, if it differs by enough to be sent; and puts the object there.
    void Capture(bool jumped = false);
    void Show(const NetPose& pose) const;
    void Reset() override;

private:
    Ref<SceneObject> target_;
};

// A trigger that mirrors the animator's.
class NetAnimatedTrigger : public NetReadOnly<int> {
public:
    using NetReadOnly::NetReadOnly;
    void AddCallback(std::function<void()> callback);
    // For the layer.
    void RecordFiring();
};

// A signal from the owner. Other peers learn of it only after everything that was written before it.
class NetTrigger : public NetAnimatedTrigger {
public:
    using NetAnimatedTrigger::NetAnimatedTrigger;
    void Fire() { RecordFiring(); }
};

template <class Element, int Length>
class NetArray {
public:
    template <class Description>
    NetArray(NetGroup* group, const Description& description)
        : NetArray(group, description, std::make_integer_sequence<int, Length>()) {}

    static constexpr int size() { return Length; }
    Element& operator[](int index) { return elements_[Checked(index)]; }
    const Element& operator[](int index) const { return elements_[Checked(index)]; }
    Element* begin() { return elements_; }
    Element* end() { return elements_ + Length; }
    const Element* begin() const { return elements_; }
    const Element* end() const { return elements_ + Length; }

private:
    template <class Description, int... Index>
    NetArray(NetGroup* group, const Description& description, std::integer_sequence<int, Index...>)
        : elements_{{group, description, Index}...} {}

    static int Checked(int index) {
        if (index < 0 || index >= Length) throw std::out_of_range("Index outside a replicated array");
        return index;
    }

    Element elements_[Length];
};

template <class T>
consteval NetKind NetKindOf() {
    if (std::is_same_v<T, bool>) return NetKind::boolean;
    if (std::is_same_v<T, int>) return NetKind::integer;
    if (std::is_same_v<T, float>) return NetKind::real;
    if (std::is_same_v<T, Vec3>) return NetKind::vector;
    if (std::is_same_v<T, std::string>) return NetKind::text;
    if (std::is_same_v<T, Color>) return NetKind::color;
    if (std::is_same_v<T, Ref<NetEntity>>) return NetKind::entity;
    if (std::is_same_v<T, NetTokenPtr>) return NetKind::token;
    throw "This type cannot be replicated";
}

}  // namespace gloam

// The id that names a type on the wire, and its name in content and logs.
#define NET_TYPE(id, typeName)         \
    static constexpr int kTypeId = id; \
    static constexpr const char* kTypeName = typeName

#define NET_MEMBER(Class, member, ...)                                 \
    static constexpr NetRow member##Row{.name = #member, __VA_ARGS__}; \
    Class member {                                                     \
        this, member##Row                                              \
    }

// In each of these, the arguments after the name set fields of NetRow.
#define NET_PROPERTY(T, member, ...) NET_MEMBER(NetField<T>, member, .kind = NetKindOf<T>(), __VA_ARGS__)
#define NET_ANIMATED(T, member, ...) \
    NET_MEMBER(NetReadOnly<T>, member, .kind = NetKindOf<T>(), .animated = true, __VA_ARGS__)
#define NET_TRANSFORM(member, ...) NET_MEMBER(NetTransform, member, .kind = NetKind::transform, __VA_ARGS__)
#define NET_TRIGGER(member, ...)                      \
    void On##member(std::function<void()> callback) { \
        member.AddCallback(std::move(callback));      \
    }                                                 \
    NET_MEMBER(NetTrigger, member, .kind = NetKind::trigger, __VA_ARGS__)
#define NET_ANIMATED_TRIGGER(member)                  \
    void On##member(std::function<void()> callback) { \
        member.AddCallback(std::move(callback));      \
    }                                                 \
    NET_MEMBER(NetAnimatedTrigger, member, .kind = NetKind::trigger, .animated = true)
#define NET_ARRAY(T, length, member, ...)                                                           \
    static constexpr NetRow member##Row{.name = #member "[]", .kind = NetKindOf<T>(), __VA_ARGS__}; \
    NetArray<NetField<T>, length> member {                                                          \
        this, member##Row                                                                           \
    }
#define NET_GROUP(Group, member)                          \
    static constexpr NetRow member##Row{.name = #member}; \
    gloam::Group member {                                 \
        this, member##Row.name                            \
    }
#define NET_GROUP_ARRAY(Group, length, member)                 \
    static constexpr NetRow member##Row{.name = #member "[]"}; \
    NetArray<gloam::Group, length> member {                    \
        this, member##Row.name                                 \
    }
