// How Ref and Shared fields are authored.
//
//   .  ./Body/Head  ../Bar     an object by its path from the one that holds the field
//   ^Title  ^Panel/Title       the nearest object of that name: below the holder, else below its parent, and so on up
//   skeleton                   a template, or for a Shared an asset, by name or resource path
//   {type: Buff, time: 3}      for a Shared: an asset written in place; `base: name` starts it from another
//
// A Ref to a component takes the first one of its type on that object; "^Door:AudioSource" names the class.
#pragma once

#include "platform/scene/asset.h"
#include "platform/scene/component.h"

namespace gloam {

// Resolves the object forms above. Throws DataError.
Ref<SceneObject> ResolveObject(std::string_view reference, const Node& origin, const SceneObject* holder);

namespace detail {

class RefType final : public Type {
public:
    using Filter = bool (*)(Object*);
    RefType(const std::type_info& target, Filter accepts) : target_(target), accepts_(accepts) {}

    void Read(void* value, const Node& node, const ReadContext& context) const override;
    Node Write(const void* value) const override;
    void Copy(void* to, const void* from, const Remapper* remapper) const override;

private:
    const std::type_info& target_;
    Filter accepts_;
};

class SharedType final : public Type {
public:
    explicit SharedType(const std::type_info& target) : target_(target) {}

    void Read(void* value, const Node& node, const ReadContext& context) const override;
    Node Write(const void* value) const override;
    void Copy(void* to, const void* from, const Remapper* remapper) const override;

private:
    const std::type_info& target_;
};

}  // namespace detail

template <class T>
struct TypeFor<Ref<T>> {
    static const Type& Get() {
        static const detail::RefType type(typeid(T),
                                          [](Object* object) { return dynamic_cast<T*>(object) != nullptr; });
        return type;
    }
};

template <class T>
struct TypeFor<Shared<T>> {
    static const Type& Get() {
        static const detail::SharedType type(typeid(T));
        return type;
    }
};

template <class T>
requires std::is_base_of_v<Asset, T>
struct ClassTraits<T> {
    static void Describe(Class& type) {
        if constexpr (std::is_default_constructible_v<T>) {
            type.create = []() -> void* { return static_cast<Asset*>(new T()); };
        }
        if constexpr (std::is_copy_constructible_v<T>) {
            type.clone = [](const void* original) -> void* {
                return static_cast<Asset*>(new T(*static_cast<const T*>(original)));
            };
        }
    }
};

}  // namespace gloam
