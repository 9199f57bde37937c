// Ref<T>: the weak handle by which code holds objects, components and templates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <type_traits>
#include <typeinfo>

namespace gloam {

class Object;

// Thrown by using a Ref or a Shared that has no target.
struct EmptyReferenceError : std::logic_error {
    using std::logic_error::logic_error;
};

namespace detail {

// Slots are reused but never freed; the generation tells one tenant from the next.
struct Slot {
    Object* object = nullptr;
    std::uint32_t generation = 0;
    std::uint32_t index = 0;  // in the table
};
inline Slot emptySlot;

[[noreturn]] void ThrowEmptyReference(const std::type_info& handle);

}  // namespace detail

// Lets the system take back the pages of the handles' table on which no slot has a tenant. A scene change leaves most
// of the table without tenants, and the table has room for the most objects that were ever alive at once.
void GiveBackVacantHandleSlots();
// The bytes of the handles' table that are resident.
std::size_t ResidentHandleSlotBytes();

// What a Ref can point at: a SceneObject or a Component.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    // Unique in the process, and rising in order of creation.
    std::uint64_t InstanceId() const { return id_; }

protected:
    Object();
    // Turns every Ref to this object false.
    void Expire();

private:
    friend class AnyRef;

    detail::Slot* slot_;
    std::uint64_t id_;
};

// The part of a Ref that does not depend on its type. Two handles are equal when they lead to the same live object or
// both lead to none.
class AnyRef {
public:
    AnyRef() = default;
    explicit AnyRef(const Object* object) {
        if (!object) return;
        slot_ = object->slot_;
        generation_ = slot_->generation;
    }

    [[gnu::always_inline]] Object* Target() const { return slot_->generation == generation_ ? slot_->object : nullptr; }
    [[gnu::always_inline]] explicit operator bool() const { return Target() != nullptr; }
    friend bool operator==(const AnyRef& a, const AnyRef& b) { return a.Target() == b.Target(); }
    friend bool operator==(const AnyRef& a, const Object* b) { return a.Target() == b; }

private:
    const detail::Slot* slot_ = &detail::emptySlot;
    std::uint32_t generation_ = 0;
};

// False once its target is destroyed; dereferencing it then throws. T may be only forward-declared where the Ref is
// stored, copied or tested, and may be an interface that components implement.
template <class T>
class Ref : public AnyRef {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    requires std::is_convertible_v<U*, const T*> Ref(U* target) : AnyRef(ToObject(target)) {}
    template <class U>
    requires(!std::is_same_v<U, T> && std::is_convertible_v<U*, T*>) Ref(const Ref<U>& other) : AnyRef(other) {}

    // Null when there is no target.
    [[gnu::always_inline]] T* Get() const {
        if constexpr (std::is_base_of_v<Object, T>) {
            return static_cast<T*>(Target());
        } else {
            return dynamic_cast<T*>(Target());
        }
    }
    [[gnu::always_inline]] T* operator->() const {
        T* target = Get();
        if (!target) [[unlikely]]
            detail::ThrowEmptyReference(typeid(Ref));
        return target;
    }
    T& operator*() const { return *operator->(); }

    // Empty unless the target is a U.
    template <class U>
    Ref<U> As() const {
        return dynamic_cast<U*>(Target());
    }

private:
    template <class U>
    static const Object* ToObject(U* target) {
        if constexpr (std::is_base_of_v<Object, U>) {
            return target;
        } else {
            return dynamic_cast<const Object*>(target);
        }
    }
};

}  // namespace gloam
