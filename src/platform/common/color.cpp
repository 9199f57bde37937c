/*
 * Reads a colour from hex digits or a name and writes it back as hex. Names are looked up as hex
 * strings, so both forms end in ParseHex and its rules for digits and alpha. Text that is neither
 * gives nothing instead of a default colour.
 */
#include "platform/common/color.h"

#include <fmt/core.h>

#include <charconv>

#include "platform/common/math.h"
#include "platform/common/text.h"

namespace gloam {
namespace {

// Parse lowers the text before it compares, so a name with a capital here would not be found.
constexpr std::pair<std::string_view, std::string_view> kNamedColors[] = {
    {"aqua", "00ffff"},   {"black", "000000"}, {"blue", "0000ff"},      {"brown", "a52a2a"},   {"clear", "00000000"},
    {"cyan", "00ffff"},   {"gray", "808080"},  {"darkblue", "0000a0"},  {"fuchsia", "ff00ff"}, {"green", "00ff00"},
    {"grey", "808080"},   {"lime", "00ff00"},  {"lightblue", "add8e6"}, {"magenta", "ff00ff"}, {"maroon", "800000"},
    {"navy", "000080"},   {"olive", "808000"}, {"orange", "ffa500"},    {"purple", "a020f0"},  {"red", "ff0000"},
    {"silver", "c0c0c0"}, {"teal", "008080"},  {"white", "ffffff"},     {"yellow", "ffff00"},
};

std::optional<Color> ParseHex(std::string_view digits) {
    if (digits.size() != 3 && digits.size() != 4 && digits.size() != 6 && digits.size() != 8) return std::nullopt;
    const std::size_t width = digits.size() <= 4 ? 1 : 2;
    // Channels that the digits leave out stay at 255, so three or six digits make an opaque
    // colour.
    unsigned channels[] = {255, 255, 255, 255};
    for (std::size_t i = 0; i < digits.size() / width; ++i) {
        const char* first = digits.data() + i * width;
        // from_chars stops at the first character that is no hex digit, so "1g" ends early and is
        // refused.
        if (std::from_chars(first, first + width, channels[i], 16).ptr != first + width) return std::nullopt;
        // Times 17 repeats the digit: 8 becomes 136, which is 0x88, and f becomes 255.
        if (width == 1) channels[i] *= 17;
    }
    return Color::FromBytes(channels[0], channels[1], channels[2], channels[3]);
}

int ToByte(float channel) {
    // Clamping keeps each channel at two digits; a channel of 2 would otherwise print as 1FE.
    return RoundToInt(Clamp01(channel) * 255);
}

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    if (text.starts_with('#')) return ParseHex(text.substr(1));
    const std::string lowered = text::ToLower(text);
    for (const auto& [name, hex] : kNamedColors) {
        if (name == lowered) return ParseHex(hex);
    }
    return std::nullopt;
}

std::string Color::ToHex() const {
    return fmt::format("{:02X}{:02X}{:02X}{:02X}", ToByte(r), ToByte(g), ToByte(b), ToByte(a));
}

Color Lerp(Color from, Color to, float t) {
    return {Lerp(from.r, to.r, t), Lerp(from.g, to.g, t), Lerp(from.b, to.b, t), Lerp(from.a, to.a, t)};
}

}  // namespace gloam
