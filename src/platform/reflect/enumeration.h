// Enumerations by name. Content writes a member's name, its number, or a list of names for a set of flags; JSON holds
// the number. A .cpp gives the names once: REFLECT_ENUM(Mob::MobPriority, normal, upper, elite);
#pragma once

#include <initializer_list>

#include "platform/reflect/type.h"

namespace gloam {

class Enumeration final : public Type {
public:
    struct Member {
        std::string name;
        std::int64_t value;
    };

    // Throws for an enumeration that is not reflected.
    static const Enumeration& Get(const std::type_info& id);
    static bool Register(const std::type_info& id, std::size_t size, std::string_view name, std::string_view members,
                         std::span<const std::int64_t> values);

    const std::vector<Member>& Members() const { return members_; }
    // The number as text when no member has it.
    std::string NameOf(std::int64_t value) const;
    std::optional<std::int64_t> ValueOf(std::string_view name) const;

    void Read(void* value, const Node& node, const ReadContext& context) const override;
    Node Write(const void* value) const override;
    void Copy(void* to, const void* from, const Remapper* remapper) const override;

private:
    std::int64_t Parse(const Node& node) const;

    std::string_view name_;
    std::size_t size_ = 0;
    bool signed_ = false;
    std::vector<Member> members_;
};

template <detail::Enumeration E>
std::string EnumName(E value) {
    return Enumeration::Get(typeid(E)).NameOf(static_cast<std::int64_t>(value));
}

template <detail::Enumeration E>
std::optional<E> ParseEnum(std::string_view name) {
    const auto value = Enumeration::Get(typeid(E)).ValueOf(name);
    return value ? std::optional(static_cast<E>(*value)) : std::nullopt;
}

// In declared order.
template <detail::Enumeration E>
std::vector<E> EnumValues() {
    std::vector<E> values;
    for (const auto& member : Enumeration::Get(typeid(E)).Members()) values.push_back(static_cast<E>(member.value));
    return values;
}

namespace detail {

template <class E, std::size_t N>
bool RegisterEnum(std::string_view name, std::string_view members, const E (&values)[N]) {
    std::int64_t numbers[N];
    for (std::size_t i = 0; i < N; ++i) numbers[i] = static_cast<std::int64_t>(values[i]);
    return gloam::Enumeration::Register(typeid(E), sizeof(E), name, members, numbers);
}

}  // namespace detail
}  // namespace gloam

#define GLOAM_JOIN_NOW(a, b) a##b
#define GLOAM_JOIN(a, b) GLOAM_JOIN_NOW(a, b)
// Runs an expression before main().
#define GLOAM_AT_STARTUP(...) [[maybe_unused]] static const bool GLOAM_JOIN(registered, __COUNTER__) = (__VA_ARGS__)

#define REFLECT_ENUM(E, ...)                                                      \
    GLOAM_AT_STARTUP([] {                                                         \
        using enum E;                                                             \
        return ::gloam::detail::RegisterEnum<E>(#E, #__VA_ARGS__, {__VA_ARGS__}); \
    }())
