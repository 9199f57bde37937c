// A small authored table that keeps the order in which it was written. Content writes it as a map; a key that occurs
// twice ends with its later value.
#pragma once

#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/reflect/type.h"

namespace gloam {

template <class Key, class Value>
class SerializedDictionary {
public:
    using Entry = std::pair<Key, Value>;

    // Null for a key that the table lacks.
    const Value* Find(const Key& key) const {
        for (const Entry& entry : entries_) {
            if (entry.first == key) return &entry.second;
        }
        return nullptr;
    }
    bool Contains(const Key& key) const { return Find(key) != nullptr; }

    // Throws for a key that the table lacks.
    const Value& operator[](const Key& key) const {
        if (const Value* value = Find(key)) return *value;
        throw std::out_of_range("the table has no such key");
    }

    // The value under the key, added at the end when there is none.
    Value& Add(const Key& key) {
        for (Entry& entry : entries_) {
            if (entry.first == key) return entry.second;
        }
        return entries_.emplace_back(key, Value{}).second;
    }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    size_t size() const { return entries_.size(); }

private:
    std::vector<Entry> entries_;
};

template <class Key, class Value>
struct TypeFor<SerializedDictionary<Key, Value>>
    : detail::TypeImpl<TypeFor<SerializedDictionary<Key, Value>>, SerializedDictionary<Key, Value>> {
    void Read(void* value, const Node& node, const ReadContext& context) const override {
        if (!node.IsMap() && !node.IsNull()) node.Fail("expected a map");
        auto& table = this->Cast(value) = {};
        for (const Node& entry : node.Items()) {
            Node key = Node::Plain(entry.Key());
            key.CopyOrigin(entry);
            table.Add(ReadAs<Key>(key)) = ReadAs<Value>(entry, context);
        }
    }
    Node Write(const void* value) const override {
        Node node = Node::Map();
        for (const auto& [key, item] : this->Cast(value)) {
            node.Append(TypeOf<Key>().Write(&key).AsText(), TypeOf<Value>().Write(&item));
        }
        return node;
    }
    void Copy(void* to, const void* from, const Remapper* remapper) const override {
        auto& table = this->Cast(to) = {};
        for (const auto& [key, item] : this->Cast(from)) TypeOf<Value>().Copy(&table.Add(key), &item, remapper);
    }
};

}  // namespace gloam
