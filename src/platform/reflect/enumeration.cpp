/*
 * Keeps a table from enumeration types to their member names and numbers, and uses it to convert
 * values between memory and nodes. Register fills the table during static initialisation, and Get
 * looks entries up afterwards. Values travel as 64-bit integers, of which size_ bytes belong to
 * the real type.
 */
#include "platform/reflect/enumeration.h"

#include <algorithm>
#include <typeindex>
#include <unordered_map>

#include "platform/common/text.h"
#include "platform/reflect/type_name.h"

namespace gloam {
namespace {

// A local static is built on first use, so registrations work in whatever order the static
// initialisers of other .cpp files run.
std::unordered_map<std::type_index, Enumeration>& Enumerations() {
    static std::unordered_map<std::type_index, Enumeration> enumerations;
    return enumerations;
}

}  // namespace

const Type& detail::EnumerationType(const std::type_info& id) {
    return gloam::Enumeration::Get(id);
}

const Enumeration& Enumeration::Get(const std::type_info& id) {
    const auto found = Enumerations().find(id);
    if (found == Enumerations().end()) throw std::logic_error(TypeName(id) + " has no REFLECT_ENUM declaration");
    return found->second;
}

bool Enumeration::Register(const std::type_info& id, std::size_t size, std::string_view name, std::string_view members,
                           std::span<const std::int64_t> values) {
    Enumeration enumeration;
    enumeration.name_ = name;
    enumeration.size_ = size;
    // A type as wide as int counts as signed even without a negative member; other sizes need one.
    // A one-byte 200 in an enumeration without negatives is thus written as 200.
    enumeration.signed_ = size == sizeof(int) || std::ranges::min(values) < 0;
    const std::vector<std::string> names = text::Split(members, ',');
    for (std::size_t i = 0; i < values.size(); ++i) {
        enumeration.members_.push_back({std::string(text::Trim(names[i])), values[i]});
    }
    // emplace keeps the first entry, so registering a type again changes nothing and returns
    // false.
    return Enumerations().emplace(id, std::move(enumeration)).second;
}

std::string Enumeration::NameOf(std::int64_t value) const {
    const auto member = std::ranges::find(members_, value, &Member::value);
    return member == members_.end() ? ToText(value) : member->name;
}

std::optional<std::int64_t> Enumeration::ValueOf(std::string_view name) const {
    const auto member = std::ranges::find(members_, name, &Member::name);
    return member == members_.end() ? std::nullopt : std::optional(member->value);
}

std::int64_t Enumeration::Parse(const Node& node) const {
    // A list ORs its elements together: members 1 and 4 give 5, and an empty list gives 0. A map
    // falls through to AsText, which throws.
    if (!node.IsScalar() && !node.IsMap()) {
        std::int64_t flags = 0;
        for (const Node& flag : node.Items()) flags |= Parse(flag);
        return flags;
    }
    if (const auto value = ValueOf(node.AsText())) return *value;
    if (const auto number = ParseInt64(node.AsText())) return *number;
    node.Fail(Format("{0} has no member \"{1}\"", name_, node.AsText()));
}

void Enumeration::Read(void* value, const Node& node, const ReadContext& context) const {
    const std::int64_t number = context.stored ? node.AsInt64() : Parse(node);
    std::memcpy(value, &number, size_);
}

Node Enumeration::Write(const void* value) const {
    std::int64_t number = 0;
    std::memcpy(&number, value, size_);
    // Shifting up and back repeats the sign bit: a single byte 0xFF arrives as 255, and 56 spare
    // bits turn it into -1.
    const std::size_t spareBits = 8 * (sizeof number - size_);
    return Node::Number(signed_ ? number << spareBits >> spareBits : number);
}

void Enumeration::Copy(void* to, const void* from, const Remapper*) const {
    std::memcpy(to, from, size_);
}

}  // namespace gloam
