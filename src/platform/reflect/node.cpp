/*
 * Implements the node tree: checked conversions, lookup and editing of entries, origins for error
 * messages, and a binary form. File names are interned, so nodes share one string and carry a
 * pointer to it, which Codec replaces with an index when a tree is encoded. Failed conversions end
 * in Fail, which throws with the origin and key.
 */
#include "platform/reflect/node.h"

#include <algorithm>
#include <limits>
#include <mutex>
#include <set>

namespace gloam {
namespace {

// Elements of a std::set never move, so the pointers handed out stay valid as names are added.
// Equal names share one pointer, which lets Codec compare pointers instead of text.
const std::string* Intern(std::string_view file) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> files;
    const std::lock_guard lock(mutex);
    const auto known = files.find(file);
    return known != files.end() ? &*known : &*files.emplace(file).first;
}

template <class T>
T Require(const Node& node, std::optional<T> value, std::string_view what) {
    if (!value) node.Fail(Format("expected {0}, not \"{1}\"", what, node.AsText()));
    return *value;
}

}  // namespace

// Writes each file name once: a node carries the index of its file, and the first to use a new index the name too.
class Node::Codec {
public:
    void Encode(const Node& node, ByteWriter& out) {
        out.Write(static_cast<std::uint8_t>(node.kind_));
        // Index 0 stands for no file. The first node from the first file writes index 1 and then
        // the name; later nodes from that file write just 1.
        const std::size_t index = std::ranges::find(files_, node.file_) - files_.begin();
        out.WriteVarint(index);
        if (index == files_.size()) out.WriteText(*files_.emplace_back(node.file_));
        out.WriteVarint(node.line_);
        out.WriteText(node.key_);
        if (node.IsScalar()) return out.WriteText(node.text_);
        out.WriteVarint(node.items_.size());
        for (const Node& item : node.items_) Encode(item, out);
    }

    void Decode(Node& node, ByteReader& in, int depth) {
        node.kind_ = static_cast<Kind>(in.Read<std::uint8_t>());
        const std::size_t index = in.ReadVarint();
        // An index equal to the table size announces a new name; a larger one is damage. Depth
        // starts at 0, so 200 levels are accepted.
        Check(node.kind_ <= Kind::Map && index <= files_.size() && depth < kDeepest);
        if (index == files_.size()) files_.push_back(Intern(in.ReadText()));
        node.file_ = files_[index];
        node.line_ = static_cast<int>(in.ReadVarint());
        node.key_ = in.ReadText();
        if (node.IsScalar()) {
            node.text_ = in.ReadText();
            return;
        }
        const std::size_t count = in.ReadVarint();
        // An item takes at least one byte, so a count above the remaining bytes is damage, caught
        // before resize allocates for it.
        Check(count <= in.Remaining());
        node.items_.resize(count);
        for (Node& item : node.items_) Decode(item, in, depth + 1);
    }

private:
    static constexpr int kDeepest = 200;

    static void Check(bool sound) {
        if (!sound) throw DataError("the encoded tree is damaged");
    }

    std::vector<const std::string*> files_{nullptr};
};

// The numeric and boolean readers go through here, so a list, map or null fails before parsing
// starts.
const std::string& Node::AsText() const {
    if (!IsScalar()) Fail("expected a single value");
    return text_;
}

std::int64_t Node::AsInt64() const {
    return Require(*this, ParseInt64(AsText()), "a whole number");
}

int Node::AsInt() const {
    return Require(*this, ParseInt(AsText()), "a whole number");
}

double Node::AsDouble() const {
    return Require(*this, ParseDouble(AsText()), "a number");
}

float Node::AsFloat() const {
    return Require(*this, ParseFloat(AsText()), "a number");
}

bool Node::AsBool() const {
    if (AsText() != "true" && text_ != "false") Fail(Format("expected true or false, not \"{0}\"", text_));
    return text_ == "true";
}

const Node* Node::Find(std::string_view key) const {
    if (!IsMap()) return nullptr;
    const auto entry = std::ranges::find(items_, key, &Node::key_);
    return entry == items_.end() ? nullptr : &*entry;
}

Node* Node::Find(std::string_view key) {
    // as_const picks the const overload; without it this method would call itself forever.
    return const_cast<Node*>(std::as_const(*this).Find(key));
}

const Node& Node::operator[](std::string_view key) const {
    // One shared null node serves all misses, so a chained lookup such as node["a"]["b"] works
    // when "a" is absent.
    static const Node kAbsent;
    const Node* entry = Find(key);
    return entry ? *entry : kAbsent;
}

Node& Node::Add(Node element) {
    if (IsNull()) kind_ = Kind::List;
    element.key_.clear();
    return items_.emplace_back(std::move(element));
}

Node& Node::Set(std::string key, Node value) {
    Node* entry = Find(key);
    if (!entry) return Append(std::move(key), std::move(value));
    // The assignment below replaces the whole entry, its key included, so the key must be set
    // first.
    value.key_ = std::move(key);
    return *entry = std::move(value);
}

Node& Node::Append(std::string key, Node value) {
    if (IsNull()) kind_ = Kind::Map;
    value.key_ = std::move(key);
    return items_.emplace_back(std::move(value));
}

Node Node::Take(std::string_view key) {
    Node* entry = Find(key);
    if (!entry) return {};
    Node taken = std::move(*entry);
    items_.erase(items_.begin() + (entry - items_.data()));
    return taken;
}

void Node::SetOrigin(std::string_view file, int line) {
    file_ = Intern(file);
    line_ = line;
}

void Node::CopyOrigin(const Node& other) {
    file_ = other.file_;
    line_ = other.line_;
}

std::string Node::Origin() const {
    return file_ ? Format("{0}:{1}", *file_, line_) : "";
}

void Node::Fail(std::string_view problem) const {
    throw DataError(Format("{0}{1}{2}", file_ ? Origin() + ": " : "", key_.empty() ? "" : key_ + ": ", problem));
}

void Node::Encode(ByteWriter& out) const {
    // A fresh Codec for each call makes the encoded tree carry its own file names, so it can be
    // decoded alone.
    Codec().Encode(*this, out);
}

Node Node::Decode(ByteReader& in) {
    Node node;
    Codec().Decode(node, in, 0);
    return node;
}

}  // namespace gloam
