// What reflection can do with a value of one C++ type: read it from a node, write it to one, and copy it.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/reflect/node.h"

namespace gloam {

// Both belong to the scene layer, whose references are the only values that need them.
class SceneObject;
class Remapper;

struct ReadContext {
    // Stored records skip unknown fields and nulls; in authored content they are mistakes and resets.
    bool stored = false;
    // The object from which relative references start.
    const SceneObject* holder = nullptr;
};

class Type {
public:
    virtual ~Type() = default;

    // Throws DataError.
    virtual void Read(void* value, const Node& node, const ReadContext& context) const = 0;
    virtual Node Write(const void* value) const = 0;
    // With a remapper, references into the tree that is being copied move to the copy.
    virtual void Copy(void* to, const void* from, const Remapper* remapper) const = 0;
};

// Specialised for every family of field types; the primary template serves reflected records.
template <class T>
struct TypeFor {
    static const Type& Get();
};

template <class T>
const Type& TypeOf() {
    return TypeFor<T>::Get();
}

// Reads a value of any field type from a node.
template <class T>
T ReadAs(const Node& node, const ReadContext& context = {}) {
    T value{};
    TypeOf<T>().Read(&value, node, context);
    return value;
}

namespace detail {

const Type& RecordType(const std::type_info& id);
const Type& EnumerationType(const std::type_info& id);
const Type& ScalarType(const std::type_info& id);

// The parts of list handling that do not depend on the element type.
class ListType : public Type {
public:
    void Read(void* list, const Node& node, const ReadContext& context) const override;
    Node Write(const void* list) const override;
    void Copy(void* to, const void* from, const Remapper* remapper) const override;

protected:
    virtual const Type& ElementType() const = 0;
    virtual std::size_t Size(const void* list) const = 0;
    // Leaves `size` fresh elements; a list of fixed length keeps that length.
    virtual void Reset(void* list, std::size_t size) const = 0;
    virtual void* Element(void* list, std::size_t index) const = 0;
};

template <class List>
class ListTypeOf final : public ListType {
    const Type& ElementType() const override { return TypeOf<typename List::value_type>(); }
    std::size_t Size(const void* list) const override { return static_cast<const List*>(list)->size(); }
    void* Element(void* list, std::size_t index) const override { return static_cast<List*>(list)->data() + index; }
    void Reset(void* list, [[maybe_unused]] std::size_t size) const override {
        if constexpr (requires(List & growing) { growing.clear(); }) {
            *static_cast<List*>(list) = List(size);
        } else {
            *static_cast<List*>(list) = List{};
        }
    }
};

// A base for types that are written as one class: `struct TypeFor<X> : TypeImpl<TypeFor<X>, X> { Read, Write }`.
template <class Self, class T>
struct TypeImpl : Type {
    static const Type& Get() {
        static const Self type;
        return type;
    }
    static T& Cast(void* value) { return *static_cast<T*>(value); }
    static const T& Cast(const void* value) { return *static_cast<const T*>(value); }
    void Copy(void* to, const void* from, const Remapper*) const override { Cast(to) = Cast(from); }
};

template <class T>
concept Enumeration = std::is_enum_v<T>;

}  // namespace detail

template <class T>
const Type& TypeFor<T>::Get() {
    static const Type& type = detail::RecordType(typeid(T));
    return type;
}

template <class T>
struct TypeFor<std::vector<T>> {
    static const Type& Get() {
        if constexpr (std::is_same_v<T, bool>) {
            return detail::ScalarType(typeid(std::vector<bool>));
        } else {
            static const detail::ListTypeOf<std::vector<T>> type;
            return type;
        }
    }
};

template <class T, std::size_t N>
struct TypeFor<std::array<T, N>> {
    static const Type& Get() {
        static const detail::ListTypeOf<std::array<T, N>> type;
        return type;
    }
};

template <class T>
requires std::is_arithmetic_v<T> || std::is_same_v<T, std::string> || std::is_same_v<T, Node>
struct TypeFor<T> {
    static const Type& Get() {
        static const Type& type = detail::ScalarType(typeid(T));
        return type;
    }
};

template <detail::Enumeration T>
struct TypeFor<T> {
    static const Type& Get() {
        static const Type& type = detail::EnumerationType(typeid(T));
        return type;
    }
};

template <class T>
struct TypeFor<std::optional<T>> : detail::TypeImpl<TypeFor<std::optional<T>>, std::optional<T>> {
    void Read(void* value, const Node& node, const ReadContext& context) const override {
        this->Cast(value).reset();
        if (!node.IsNull()) TypeOf<T>().Read(&this->Cast(value).emplace(), node, context);
    }
    Node Write(const void* value) const override {
        const std::optional<T>& held = this->Cast(value);
        return held ? TypeOf<T>().Write(&*held) : Node();
    }
    void Copy(void* to, const void* from, const Remapper* remapper) const override {
        std::optional<T>& target = this->Cast(to);
        const std::optional<T>& source = this->Cast(from);
        target.reset();
        if (source) TypeOf<T>().Copy(&target.emplace(), &*source, remapper);
    }
};

template <class K, class V, class Less>
struct TypeFor<std::map<K, V, Less>> : detail::TypeImpl<TypeFor<std::map<K, V, Less>>, std::map<K, V, Less>> {
    void Read(void* value, const Node& node, const ReadContext& context) const override {
        if (!node.IsMap() && !node.IsNull()) node.Fail("expected a map");
        this->Cast(value).clear();
        for (const Node& entry : node.Items()) {
            Node key = Node::Plain(entry.Key());
            key.CopyOrigin(entry);
            TypeOf<V>().Read(&this->Cast(value)[ReadAs<K>(key)], entry, context);
        }
    }
    Node Write(const void* value) const override {
        Node node = Node::Map();
        for (const auto& [key, item] : this->Cast(value)) {
            node.Append(TypeOf<K>().Write(&key).AsText(), TypeOf<V>().Write(&item));
        }
        return node;
    }
    void Copy(void* to, const void* from, const Remapper* remapper) const override {
        this->Cast(to).clear();
        for (const auto& [key, item] : this->Cast(from)) TypeOf<V>().Copy(&this->Cast(to)[key], &item, remapper);
    }
};

}  // namespace gloam
