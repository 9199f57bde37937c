// Numbers and messages as text, the same in every locale.
//
//   Format("{0} of {1}", 3, 4.5f)   "3 of 4.5"      floats take their shortest form, booleans are True and False
//   Format("{0:F1}", 2.25f)         "2.3"           F0, F1, F2...: fixed decimals, halves away from zero
//   Format("{0:0,0}", 1234)         "1,234"         grouped, at least two digits, by the mark that the texts' language
//                                                   sets (a comma unless it names another)
//   Format("{0:00}:{1:0.##}", ...)                  0 is a digit, # a digit if needed; D2 and N0 work too
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace gloam {

// The mark between groups of three digits, for a language whose readers write thousands otherwise. It must be a
// literal, since formatting on any thread reads it.
void SetDigitGroupMark(const char* mark);

// One argument of Format; it borrows text, so it lives no longer than the call. Enumerations count as numbers.
class FormatArg {
public:
    FormatArg(std::string_view text) : text_(text) {}
    FormatArg(const std::string& text) : text_(text) {}
    FormatArg(const char* text) : text_(text) {}
    FormatArg(float value) : kind_(Kind::Float), real_(value) {}
    FormatArg(double value) : kind_(Kind::Double), real_(value) {}
    template <class T>
    FormatArg(T value) requires std::is_integral_v<T> || std::is_enum_v<T>
        : kind_(std::is_same_v<T, bool> ? Kind::Bool : Kind::Integer), integer_(static_cast<std::int64_t>(value)) {}

    std::string ToText(std::string_view style) const;

private:
    enum class Kind { Text, Bool, Integer, Float, Double };

    Kind kind_ = Kind::Text;
    std::string_view text_;
    std::int64_t integer_ = 0;
    double real_ = 0;
};

// A slot without its argument stays as it is written; "{{" and "}}" are braces.
std::string FormatList(std::string_view pattern, std::initializer_list<FormatArg> args);

template <class... Args>
std::string Format(std::string_view pattern, const Args&... args) {
    return FormatList(pattern, {FormatArg(args)...});
}

inline std::string ToText(FormatArg value, std::string_view style = {}) {
    return value.ToText(style);
}

// Replaces every "{[name]}" in the text.
std::string FillSlot(std::string_view text, std::string_view name, FormatArg value);

// Nothing unless the whole text, blanks around it aside, is such a number.
std::optional<int> ParseInt(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace gloam
