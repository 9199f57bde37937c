// The declaration that makes a class known by name. It stands in the class's .cpp, directly in namespace gloam:
//
//   REFLECT(Torch, Component) {
//       FIELDS(seconds, smoke);      // authored, copied with the object, and written to JSON in this order
//       METHODS(PutOut, Flicker);    // callable from content; a Routine is started on the component
//   }
//
// The second argument is the nearest reflected base, if any. Every component and asset class needs the declaration,
// even with an empty body. A class that lists private members says `REFLECTED;` in its definition.
#pragma once

#include <tuple>
#include <utility>

#include "platform/reflect/class.h"
#include "platform/reflect/enumeration.h"

namespace gloam {

template <class T>
struct Reflection;

// Lets the scene layer add what it knows of components and assets to their descriptions.
template <class T>
struct ClassTraits {
    static void Describe(Class&) {}
};

// Lets the scene layer act on what a method called by name returns.
template <class Result>
struct MethodResult {
    static void Accept(auto&, Result&&) {}
};

namespace detail {

bool RegisterClass(const std::type_info& id, std::string_view name, void (*describe)(Class&));
void Inherit(Class& type, const std::type_info& base, std::ptrdiff_t baseOffset);

template <class Signature>
struct Parameters;
template <class R, class C, class... Args>
struct Parameters<R (C::*)(Args...)> {
    using Tuple = std::tuple<std::decay_t<Args>...>;
};
template <class R, class C, class... Args>
struct Parameters<R (C::*)(Args...) const> : Parameters<R (C::*)(Args...)> {};
template <class R, class... Args>
struct Parameters<R (*)(Args...)> {
    using Tuple = std::tuple<std::decay_t<Args>...>;
};

template <class T, auto kMethod, class... Args>
decltype(auto) Apply([[maybe_unused]] T& instance, Args&... args) {
    if constexpr (std::is_member_function_pointer_v<decltype(kMethod)>) {
        return (instance.*kMethod)(args...);
    } else {
        return kMethod(args...);
    }
}

template <class T, auto kMethod, class... Args>
void CallWith(void* instance, Args... args) {
    if (!instance) return;
    T& self = *static_cast<T*>(instance);
    using Result = decltype(Apply<T, kMethod>(self, args...));
    if constexpr (std::is_void_v<Result>) {
        Apply<T, kMethod>(self, args...);
    } else {
        MethodResult<Result>::Accept(self, Apply<T, kMethod>(self, args...));
    }
}

template <class T, auto kMethod, class Tuple, std::size_t... kIndex>
void Call(void* instance, [[maybe_unused]] std::span<const Node> args, [[maybe_unused]] const ReadContext& context) {
    CallWith<T, kMethod>(instance,
                         (kIndex < args.size() ? ReadAs<std::tuple_element_t<kIndex, Tuple>>(args[kIndex], context)
                                               : std::tuple_element_t<kIndex, Tuple>{})...);
}

}  // namespace detail

// What the body of a REFLECT declaration knows as `type`.
template <class T>
class ClassBuilder {
public:
    template <class Base = void>
    static void Build(Class& description) {
        ClassBuilder builder(description);
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>);
            detail::Inherit(description, typeid(Base), builder.template OffsetOfBase<Base>());
        }
        ClassTraits<T>::Describe(description);
        Reflection<T>::Describe(builder);
    }

    // Also the way to list a field under another name: type.AddField("default", &Self::fallback).
    template <class V, class Owner>
    void AddField(std::string_view name, V Owner::*member) {
        const V T::*own = member;
        class_.fields.push_back({name, &typeid(V), &TypeOf<V>, Offset(&(Probe()->*own))});
    }

    // Lists a field of a member as if it were the class's own.
    template <class Part, class V>
    void AddField(std::string_view name, Part T::*part, V Part::*member) {
        class_.fields.push_back({name, &typeid(V), &TypeOf<V>, Offset(&(Probe()->*part.*member))});
    }

    // Also the way to pick one of several overloads.
    template <auto kMethod>
    void AddMethod(std::string_view name) {
        using Tuple = typename detail::Parameters<decltype(kMethod)>::Tuple;
        AddMethod<kMethod, Tuple>(name, std::make_index_sequence<std::tuple_size_v<Tuple>>());
    }

    // Gives a record a short form: bool(T&, const Node&), false for a node that is not that form.
    template <class Reader>
    void Shorthand(Reader reader) {
        class_.shorthand = [reader](void* instance, const Node& node, const ReadContext&) {
            return reader(*static_cast<T*>(instance), node);
        };
    }

    // For assets: the name space of their pack entries; "asset" unless set.
    void Kind(std::string_view kind) { class_.kind = kind; }
    // For components: lower orders get each callback earlier; 0 unless set.
    void Order(int order) { class_.order = order; }

private:
    explicit ClassBuilder(Class& description) : class_(description) {}

    // Uninitialised room for a T, in which only addresses are taken.
    const T* Probe() const { return reinterpret_cast<const T*>(probe_); }
    std::ptrdiff_t Offset(const void* part) const { return static_cast<const char*>(part) - probe_; }
    template <class Base>
    std::ptrdiff_t OffsetOfBase() const {
        return Offset(static_cast<const Base*>(Probe()));
    }

    template <auto kMethod, class Tuple, std::size_t... kIndex>
    void AddMethod(std::string_view name, std::index_sequence<kIndex...>) {
        class_.methods.push_back({name, sizeof...(kIndex), &detail::Call<T, kMethod, Tuple, kIndex...>});
    }

    Class& class_;
    alignas(T) char probe_[sizeof(T)];
};

}  // namespace gloam

#define REFLECTED    \
    template <class> \
    friend struct ::gloam::Reflection

#define REFLECT(T, ...)                                                                                    \
    template <>                                                                                            \
    struct Reflection<T> {                                                                                 \
        using Self = T;                                                                                    \
        static void Describe(ClassBuilder<T>& type);                                                       \
    };                                                                                                     \
    GLOAM_AT_STARTUP(::gloam::detail::RegisterClass(typeid(T), #T, &ClassBuilder<T>::Build<__VA_ARGS__>)); \
    void Reflection<T>::Describe([[maybe_unused]] ClassBuilder<T>& type)

#define FIELDS(...) GLOAM_FOR_EACH(GLOAM_FIELD, __VA_ARGS__) static_assert(true)
#define METHODS(...) GLOAM_FOR_EACH(GLOAM_METHOD, __VA_ARGS__) static_assert(true)
#define GLOAM_FIELD(name) type.AddField(#name, &Self::name);
#define GLOAM_METHOD(name) type.AddMethod<&Self::name>(#name);

// Applies a macro to up to 80 arguments; longer lists take several FIELDS or METHODS.
#define GLOAM_FOR_EACH(macro, ...) __VA_OPT__(GLOAM_RESCAN(GLOAM_FOR_EACH_STEP(macro, __VA_ARGS__)))
#define GLOAM_FOR_EACH_STEP(macro, first, ...) \
    macro(first) __VA_OPT__(GLOAM_FOR_EACH_AGAIN GLOAM_PARENTHESES(macro, __VA_ARGS__))
#define GLOAM_FOR_EACH_AGAIN() GLOAM_FOR_EACH_STEP
#define GLOAM_PARENTHESES ()
#define GLOAM_RESCAN(...) GLOAM_RESCAN_3(GLOAM_RESCAN_3(GLOAM_RESCAN_3(GLOAM_RESCAN_3(__VA_ARGS__))))
#define GLOAM_RESCAN_3(...) GLOAM_RESCAN_2(GLOAM_RESCAN_2(GLOAM_RESCAN_2(GLOAM_RESCAN_2(__VA_ARGS__))))
#define GLOAM_RESCAN_2(...) GLOAM_RESCAN_1(GLOAM_RESCAN_1(GLOAM_RESCAN_1(GLOAM_RESCAN_1(__VA_ARGS__))))
#define GLOAM_RESCAN_1(...) __VA_ARGS__
