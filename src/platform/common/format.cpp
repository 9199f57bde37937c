/*
 * Fills the slots of a pattern and reads numbers from text. FormatList walks the pattern and hands
 * each slot to FillArgument, which picks the argument by index and passes the style on. A number
 * first becomes plain decimal text; a style then rounds, pads and groups those digits as
 * characters, with no further floating-point arithmetic. Parsing goes the other way through one
 * template that demands the whole text.
 */
#include "platform/common/format.h"

#include <fmt/core.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>

#include "platform/common/text.h"

namespace gloam {
namespace {

// Caps the count after a style's letter: F999 gives 30 decimals. Styles spelled with 0 and # are
// not capped.
constexpr int kMostDigits = 30;

// Relaxed order is enough, since a literal's characters are in place before any thread reads the
// pointer.
std::atomic<const char*> digitGroupMark = ",";

// How a number is laid out, as read from a style such as "F2" or "0,0".
struct NumberStyle {
    int leastWholeDigits = 1;
    int leastDecimals = 0;
    int mostDecimals = 0;
    bool grouped = false;
};

// The style must not be empty, as its first character is read; ToText checks that.
NumberStyle ParseStyle(std::string_view style) {
    // A letter without a count means two digits, so "N" is "N2"; D alone is the exception and asks
    // for one.
    const int digits = std::clamp(ParseInt(style.substr(1)).value_or(2), 0, kMostDigits);
    switch (style.front()) {
        case 'F':
        case 'f': return {1, digits, digits, false};
        case 'N':
        case 'n': return {1, digits, digits, true};
        case 'D':
        case 'd': return {style.size() > 1 ? digits : 1, 0, 0, false};
        default: break;
    }
    // For "0,0.0#" the whole part "0,0" asks for two digits and grouping, and ".0#" for one to two
    // decimals. Without a point the decimals are empty.
    const std::size_t point = std::min(style.find('.'), style.size());
    const auto count = [](std::string_view part, char c) { return static_cast<int>(std::ranges::count(part, c)); };
    const std::string_view whole = style.substr(0, point);
    const std::string_view decimals = style.substr(point);
    return {count(whole, '0'), count(decimals, '0'), count(decimals, '0') + count(decimals, '#'),
            count(whole, ',') > 0};
}

// The shortest digits that read back as the same number, without an exponent.
std::string Shortest(auto number) {
    // Fixed notation can be long: 1e-300 has 299 zeros between the point and its 1.
    char buffer[400];
    return {buffer, std::to_chars(std::begin(buffer), std::end(buffer), number, std::chars_format::fixed).ptr};
}

// Carries through nines from the right, 199 to 200; if all are nines the text grows, 99 to 100.
void AddOneToLastDigit(std::string& digits) {
    for (auto digit = digits.rbegin(); digit != digits.rend(); ++digit) {
        if (*digit != '9') {
            ++*digit;
            return;
        }
        *digit = '0';
    }
    digits.insert(0, "1");
}

// Works on the decimal text, so that 2.25 and 1.005 round as they read.
std::string Restyle(std::string_view number, const NumberStyle& style) {
    const bool negative = number.starts_with('-');
    if (negative) number.remove_prefix(1);
    const std::size_t point = std::min(number.find('.'), number.size());
    std::string digits = text::Replace(number, ".", "");
    // Keeps one digit beyond the wanted decimals to round by. For 2.25 with one decimal, "225"
    // drops its 5 and "22" becomes "23", so 2.3. Missing decimals are filled with zeros.
    digits.resize(point + style.mostDecimals + 1, '0');
    const bool roundsUp = digits.back() >= '5';
    digits.pop_back();
    if (roundsUp) AddOneToLastDigit(digits);
    // Checked after rounding, so that -0.04 with one decimal reads 0.0 and not -0.0.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;

    // Split from the right, because a carry may have added a digit: 9.96 with one decimal goes
    // from "99" to "100", which is 10 and 0.
    std::string whole = digits.substr(0, digits.size() - style.mostDecimals);
    std::string decimals = digits.substr(whole.size());
    while (std::ssize(decimals) > style.leastDecimals && decimals.back() == '0') decimals.pop_back();
    if (std::ssize(whole) < style.leastWholeDigits) whole.insert(0, style.leastWholeDigits - whole.size(), '0');
    if (style.grouped) {
        const char* mark = digitGroupMark.load(std::memory_order_relaxed);
        // Goes from right to left, so a mark does not shift the places still to come: 1234567
        // takes marks at 4 and then at 1.
        for (auto at = std::ssize(whole) - 3; at > 0; at -= 3) whole.insert(at, mark);
    }
    return (negative && !zero ? "-" : "") + whole + (decimals.empty() ? "" : "." + decimals);
}

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    text = text::Trim(text);
    // from_chars accepts no leading plus, so it is dropped here; "+-5" keeps its plus and is
    // refused.
    if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Both checks are needed: the first refuses empty text and numbers too large for the type, the
    // second trailing characters as in "12px".
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<std::string> FillArgument(std::string_view slot, std::initializer_list<FormatArg> args) {
    const std::size_t colon = slot.find(':');
    const std::optional<int> index = ParseInt(slot.substr(0, colon));
    // Nothing here tells FormatList to leave the slot as written.
    if (!index || *index < 0 || *index >= std::ssize(args)) return std::nullopt;
    return std::data(args)[*index].ToText(colon == std::string_view::npos ? "" : slot.substr(colon + 1));
}

}  // namespace

void SetDigitGroupMark(const char* mark) {
    digitGroupMark.store(mark, std::memory_order_relaxed);
}

std::string FormatArg::ToText(std::string_view style) const {
    if (kind_ == Kind::Text) return std::string(text_);
    if (kind_ == Kind::Bool) return integer_ != 0 ? "True" : "False";
    if (std::isnan(real_)) return "NaN";
    if (std::isinf(real_)) return real_ > 0 ? "Infinity" : "-Infinity";
    // Zero is written by hand, so negative zero has no sign. A float is narrowed back from its
    // double first, so that 0.1f reads 0.1 and not 0.10000000149011612.
    const std::string number = kind_ == Kind::Integer ? std::to_string(integer_)
                               : real_ == 0           ? "0"
                               : kind_ == Kind::Float ? Shortest(static_cast<float>(real_))
                                                      : Shortest(real_);
    return style.empty() ? number : Restyle(number, ParseStyle(style));
}

std::string FormatList(std::string_view pattern, std::initializer_list<FormatArg> args) {
    std::string result;
    while (!pattern.empty()) {
        std::size_t taken = 1;
        std::optional<std::string> filled;
        if (pattern.starts_with("{{") || pattern.starts_with("}}")) {
            // Takes both braces and, with nothing filled, copies one.
            taken = 2;
        } else if (pattern.front() == '{') {
            const std::size_t close = pattern.find('}');
            if (close != std::string_view::npos) filled = FillArgument(pattern.substr(1, close - 1), args);
            if (filled) taken = close + 1;
        }
        // An unfilled slot gives just its opening brace here; the rest follows as ordinary
        // characters. Filled text goes straight to the result, so braces inside an argument are
        // not read as slots.
        result += filled ? std::string_view(*filled) : pattern.substr(0, 1);
        pattern.remove_prefix(taken);
    }
    return result;
}

std::string FillSlot(std::string_view text, std::string_view name, FormatArg value) {
    // The doubled braces are fmt's escapes: the name "count" searches for "{[count]}".
    return text::Replace(text, fmt::format("{{[{}]}}", name), ToText(value));
}

std::optional<int> ParseInt(std::string_view text) {
    return ParseNumber<int>(text);
}

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseNumber<std::int64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

}  // namespace gloam
