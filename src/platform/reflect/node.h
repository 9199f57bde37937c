// A tree of scalars, lists and ordered maps: the one form in which authored content and JSON reach reflection.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/common/bytes.h"
#include "platform/common/format.h"

namespace gloam {

class Node {
public:
    // A plain scalar is a number, a boolean or an unquoted word; Text was written in quotes.
    enum class Kind : std::uint8_t { Null, Plain, Text, List, Map };

    Node() = default;
    static Node Plain(std::string text) { return {Kind::Plain, std::move(text)}; }
    static Node Text(std::string text) { return {Kind::Text, std::move(text)}; }
    static Node Number(FormatArg value) { return Plain(ToText(value)); }
    static Node Bool(bool value) { return Plain(value ? "true" : "false"); }
    static Node List() { return {Kind::List, {}}; }
    static Node Map() { return {Kind::Map, {}}; }

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsScalar() const { return kind_ == Kind::Plain || kind_ == Kind::Text; }
    bool IsList() const { return kind_ == Kind::List; }
    bool IsMap() const { return kind_ == Kind::Map; }

    // Each of these fails on a node of another form.
    const std::string& AsText() const;
    std::int64_t AsInt64() const;
    int AsInt() const;
    double AsDouble() const;
    float AsFloat() const;
    bool AsBool() const;

    // The elements of a list or the entries of a map; an entry knows its key.
    const std::vector<Node>& Items() const { return items_; }
    std::vector<Node>& Items() { return items_; }
    const std::string& Key() const { return key_; }
    const Node* Find(std::string_view key) const;
    Node* Find(std::string_view key);
    // A null node when the key is absent.
    const Node& operator[](std::string_view key) const;

    Node& Add(Node element);
    // Replaces the entry in its place, or appends it.
    Node& Set(std::string key, Node value);
    // Appends an entry without looking for its key.
    Node& Append(std::string key, Node value);
    // Removes an entry and returns it; a null node when it is absent.
    Node Take(std::string_view key);

    // Where the node was authored.
    void SetOrigin(std::string_view file, int line);
    void CopyOrigin(const Node& other);
    // "file:line", or empty.
    std::string Origin() const;
    // Throws DataError("file:line: problem").
    [[noreturn]] void Fail(std::string_view problem) const;

    void Encode(ByteWriter& out) const;
    static Node Decode(ByteReader& in);

private:
    class Codec;

    Node(Kind kind, std::string text) : text_(std::move(text)), kind_(kind) {}

    std::string key_;
    std::string text_;
    std::vector<Node> items_;
    const std::string* file_ = nullptr;  // interned
    int line_ = 0;
    Kind kind_ = Kind::Null;
};

}  // namespace gloam
