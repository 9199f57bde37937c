// Event<Args...>: something that happens, with calls authored in content and listeners added by code.
//
//   onClick: Close                          the nearest component at or above the holder that has this method
//   onClick: ^Menu.OpenTab(2)               a method of a component on that object
//   onClick: [^Help.SetActive(true), Save]  several calls; SetActive is the object's own
//   onClick: ^Torch:Light.SetEnabled(false)
//
// A call written without arguments gets the event's own.
#pragma once

#include "platform/scene/reference_fields.h"

namespace gloam {

// One authored call of a method by name.
struct Call {
    AnyRef target;  // a component, or the object itself for SetActive
    std::string method;
    std::vector<Node> args;

    // Does nothing when the target is gone.
    void Invoke(std::span<const Node> eventArgs = {}) const;
};

template <>
struct TypeFor<Call> {
    static const Type& Get();
};

template <class... Args>
class Event {
public:
    std::vector<Call> calls;

    // The listener is dropped once its owner is destroyed. Listeners are not copied with an object.
    void Listen(Ref<Object> owner, std::function<void(Args...)> listener) {
        std::erase_if(listeners_, [](const Listener& old) { return !old.owner; });
        listeners_.push_back({owner, std::move(listener)});
    }
    void StopListening(Ref<Object> owner) {
        std::erase_if(listeners_, [&](const Listener& listener) { return listener.owner == owner; });
    }
    // Leaves the authored calls.
    void RemoveAllListeners() { listeners_.clear(); }

    bool IsEmpty() const { return calls.empty() && listeners_.empty(); }

    // Handlers may change the event, so it walks copies.
    void Invoke(Args... args) const {
        const std::vector<Listener> listeners = listeners_;
        for (const Call& call : std::vector(calls)) call.Invoke(std::vector<Node>{ToNode(args)...});
        for (const Listener& listener : listeners) {
            if (listener.owner) listener.action(args...);
        }
    }

private:
    struct Listener {
        AnyRef owner;
        std::function<void(Args...)> action;
    };

    // Only plain values can be passed on to an authored call.
    template <class T>
    static Node ToNode([[maybe_unused]] const T& value) {
        if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, Vec2>) {
            return TypeOf<T>().Write(&value);
        } else {
            return {};
        }
    }

    std::vector<Listener> listeners_;
};

template <class... Args>
struct TypeFor<Event<Args...>> : detail::TypeImpl<TypeFor<Event<Args...>>, Event<Args...>> {
    void Read(void* value, const Node& node, const ReadContext& context) const override {
        TypeOf<std::vector<Call>>().Read(&this->Cast(value).calls, node, context);
    }
    Node Write(const void* value) const override { return TypeOf<std::vector<Call>>().Write(&this->Cast(value).calls); }
    void Copy(void* to, const void* from, const Remapper* remapper) const override {
        TypeOf<std::vector<Call>>().Copy(&this->Cast(to).calls, &this->Cast(from).calls, remapper);
    }
};

}  // namespace gloam
