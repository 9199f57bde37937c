/*
 * Reads, writes and copies the plain values and the lists that reflected fields hold. ScalarType
 * picks a shared Type object by the exact C++ type, and that object works on untyped addresses,
 * which must point to values of that type. ListType leaves storage to its subclass and hands each
 * element to the element's own Type, so lists of lists and of records recurse.
 */
#include "platform/reflect/type.h"

#include <cmath>
#include <utility>

#include "platform/reflect/type_name.h"

namespace gloam::detail {
namespace {

template <class T>
T ReadScalar(const Node& node) {
    if constexpr (std::is_same_v<T, std::string>) {
        return node.AsText();
    } else if constexpr (std::is_same_v<T, bool>) {
        return node.AsBool();
    } else if constexpr (std::is_same_v<T, float>) {
        return node.AsFloat();
    } else if constexpr (std::is_same_v<T, double>) {
        return node.AsDouble();
    } else {
        // Types narrower than 64 bits are checked: 300 for a uint8_t fails. A uint64_t skips the
        // check, so -1 is read as its largest value.
        const std::int64_t number = node.AsInt64();
        // The widest unsigned type is written as the signed number with its bits.
        if (sizeof(T) < sizeof number && !std::in_range<T>(number)) node.Fail("the number is out of range");
        return static_cast<T>(number);
    }
}

template <class T>
struct Scalar final : TypeImpl<Scalar<T>, T> {
    void Read(void* value, const Node& node, const ReadContext& context) const override {
        // In stored records text must meet a string field and anything else a field that is no
        // string. Authored content skips this test and leaves conversion to the node's accessors.
        if (context.stored && (node.GetKind() == Node::Kind::Text) != std::is_same_v<T, std::string> &&
            !node.IsNull()) {
            node.Fail("the value is of the wrong kind");
        }
        this->Cast(value) = node.IsNull() ? T{} : ReadScalar<T>(node);
    }
    Node Write(const void* address) const override {
        const T& value = this->Cast(address);
        if constexpr (std::is_same_v<T, std::string>) {
            return Node::Text(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            return Node::Bool(value);
        } else {
            // JSON has no form for what is not finite, and a record that cannot be read back would be worse.
            return Node::Number(std::isfinite(static_cast<double>(value)) ? value : T{});
        }
    }
};

// A field of type Node keeps what was authored, for its class to interpret.
struct RawNode final : TypeImpl<RawNode, Node> {
    void Read(void* value, const Node& node, const ReadContext&) const override { Cast(value) = node; }
    Node Write(const void* value) const override { return Cast(value); }
};

// Its elements have no addresses, so it cannot be a ListType.
struct BoolList final : TypeImpl<BoolList, std::vector<bool>> {
    void Read(void* value, const Node& node, const ReadContext& context) const override {
        // Unlike ListType, this refuses a single value without brackets in authored content too.
        if (!node.IsList() && !node.IsNull()) node.Fail("expected a list");
        Cast(value).clear();
        for (const Node& item : node.Items()) Cast(value).push_back(ReadAs<bool>(item, context));
    }
    Node Write(const void* value) const override {
        Node list = Node::List();
        for (const bool item : Cast(value)) list.Add(Node::Bool(item));
        return list;
    }
};

template <class... T>
const Type* FindScalar(const std::type_info& id) {
    // At most one type can match, so the fold keeps that one, and null is left when none does.
    const Type* found = nullptr;
    ((found = id == typeid(T) ? &Scalar<T>::Get() : found), ...);
    return found;
}

}  // namespace

const Type& ScalarType(const std::type_info& id) {
    if (id == typeid(Node)) return RawNode::Get();
    if (id == typeid(std::vector<bool>)) return BoolList::Get();
    // The match is exact: a char field passes TypeFor's arithmetic test but is neither int8_t nor
    // uint8_t, and ends in the throw.
    const Type* type = FindScalar<bool, float, double, std::string, std::int8_t, std::uint8_t, std::int16_t,
                                  std::uint16_t, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t>(id);
    if (!type) throw std::logic_error(TypeName(id) + " cannot be a field");
    return *type;
}

void ListType::Read(void* list, const Node& node, const ReadContext& context) const {
    // Content may write a list of one without its brackets.
    const bool single = !node.IsList() && !node.IsNull();
    if (single && context.stored) node.Fail("expected a list");
    const std::span<const Node> items = single ? std::span(&node, 1) : std::span(node.Items());
    // Size is asked after Reset because only then does it tell what the list can hold. An array of
    // three given four items fails; given two, it keeps a default third.
    Reset(list, items.size());
    if (items.size() > Size(list)) node.Fail(Format("expected at most {0} elements", Size(list)));
    for (std::size_t i = 0; i < items.size(); ++i) ElementType().Read(Element(list, i), items[i], context);
}

Node ListType::Write(const void* list) const {
    Node node = Node::List();
    for (std::size_t i = 0; i < Size(list); ++i) node.Add(ElementType().Write(Element(const_cast<void*>(list), i)));
    return node;
}

void ListType::Copy(void* to, const void* from, const Remapper* remapper) const {
    const std::size_t size = Size(from);
    if (size == 0 && Size(to) == 0) return;
    // Reset discards the old elements before any is copied, so the two lists must be distinct.
    // Copying through the element's Type, not by assignment, lets the remapper reach nested
    // references.
    Reset(to, size);
    for (std::size_t i = 0; i < size; ++i) {
        ElementType().Copy(Element(to, i), Element(const_cast<void*>(from), i), remapper);
    }
}

}  // namespace gloam::detail
