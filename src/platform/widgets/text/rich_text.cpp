/*
 * Splits marked-up text into runs of one style, in a single pass from left to right. Parse finds
 * each possible tag, emits the plain text before it in the style so far, and lets ApplyTag change
 * that style. Colours and sizes lie on stacks, so a closing tag brings back the enclosing value,
 * while bold and italic are nesting counts. The four are independent, so tags need not close in
 * the order in which they opened.
 */
#include "platform/widgets/text/rich_text.h"

#include <algorithm>

#include "platform/common/format.h"
#include "platform/common/math.h"
#include "platform/common/text.h"

namespace gloam {
namespace {

// In bytes after the '<', with the closing '>' included. It bounds the search that a stray '<'
// causes.
constexpr std::size_t kLongestTag = 96;
// A size tag can make text neither unreadable nor too large for the glyph atlas.
constexpr float kSmallestSize = 20, kLargestSize = 240;

// Tuned to be read on the theme's dark panels.
constexpr std::pair<std::string_view, uint32_t> kNamedColors[] = {
    {"red", 0xF25A50},    {"green", 0x86DB5E}, {"lime", 0xA9F04A},   {"blue", 0x6FA8FF},    {"lightblue", 0xADD8F0},
    {"cyan", 0x6FE6F0},   {"aqua", 0x6FE6F0},  {"teal", 0x4CC2B4},   {"yellow", 0xFFE066},  {"orange", 0xFFA640},
    {"gold", 0xF0C35A},   {"brown", 0xC08A58}, {"purple", 0xC79BFF}, {"magenta", 0xFF7BE5}, {"white", 0xFFFFFF},
    {"silver", 0xC8C8D2}, {"grey", 0x9A92A6},  {"gray", 0x9A92A6},   {"black", 0x000000},
};

std::string_view Unquoted(std::string_view value) {
    // The length check keeps a lone quote from counting as both ends.
    const bool quoted = value.size() >= 2 && value.front() == '"' && value.back() == '"';
    return quoted ? value.substr(1, value.size() - 2) : value;
}

std::optional<Color> ReadColor(std::string_view value) {
    const std::string name = text::ToLower(value);
    for (const auto& [known, rgb] : kNamedColors) {
        if (name == known) return Color::FromRgb(rgb);
    }
    return Color::Parse(name);
}

std::optional<float> ReadSize(std::string_view value, float base) {
    const bool percent = value.ends_with('%');
    if (percent) value.remove_suffix(1);
    const std::optional<float> number = ParseFloat(value);
    // Negated so that NaN is refused along with zero and negative numbers.
    if (!number || !(*number > 0)) return std::nullopt;
    // The lower limit follows a base below 20: with a base of 16, a size of 10 becomes 16. With a
    // base of 60, 50% becomes 30.
    return Clamp(percent ? base * *number / 100 : *number, std::min(kSmallestSize, base), kLargestSize);
}

class Parser {
public:
    explicit Parser(const TextStyle& base) : base_(base) {}

    std::vector<TextRun> Parse(std::string_view text) {
        std::size_t plainFrom = 0;
        for (std::size_t open = text.find('<'); open != text.npos; open = text.find('<', open + 1)) {
            const std::string_view rest = text.substr(open + 1, kLongestTag);
            const std::size_t length = rest.find_first_of("<>");
            // If another '<' comes before any '>', this one stays text and the search goes on from
            // the next.
            if (length == rest.npos || rest[length] != '>') continue;
            // Must come before ApplyTag, since the run takes the style that holds up to the tag.
            AddText(text.substr(plainFrom, open - plainFrom));
            // The 2 stands for both brackets: a tag of length 1 at 5 lets the text resume at 8. A
            // refused tag becomes the start of the next plain stretch.
            plainFrom = ApplyTag(rest.substr(0, length)) ? open + length + 2 : open;
        }
        AddText(text.substr(plainFrom));
        return std::move(runs_);
    }

private:
    TextStyle Style() const {
        // Tags only add to a bold or italic base; closing them cannot take it away.
        return {sizes_.empty() ? base_.size : sizes_.back(), base_.bold || bold_ > 0, base_.italic || italic_ > 0,
                colors_.empty() ? base_.color : colors_.back()};
    }

    void AddText(std::string_view text) {
        if (!text.empty()) runs_.push_back({text::Decode(text), {}, Style()});
    }

    bool ApplyTag(std::string_view tag) {
        const std::size_t equals = tag.find('=');
        const std::string name = text::ToLower(tag.substr(0, equals));
        // Without an equals sign the name is the whole tag, as substr then runs to the end.
        if (equals == tag.npos) return ApplySwitch(name);
        const std::string_view value = Unquoted(tag.substr(equals + 1));
        if (name == "color") return Push(colors_, ReadColor(value));
        if (name == "size") return Push(sizes_, ReadSize(value, base_.size));
        if ((name != "sprite name" && name != "sprite") || value.empty()) return false;
        runs_.push_back({{}, std::string(value), Style()});
        return true;
    }

    bool ApplySwitch(std::string_view name) {
        if (name == "b" || name == "/b") return Nest(bold_, name == "b");
        if (name == "i" || name == "/i") return Nest(italic_, name == "i");
        if (name == "/color") return Pop(colors_);
        if (name == "/size") return Pop(sizes_);
        return false;
    }

    static bool Nest(int& depth, bool opens) {
        // Stopping at zero keeps a stray closing tag from cancelling a later opening one.
        depth = std::max(0, depth + (opens ? 1 : -1));
        return true;
    }

    template <class T>
    static bool Push(std::vector<T>& stack, const std::optional<T>& value) {
        if (value) stack.push_back(*value);
        return value.has_value();
    }

    template <class T>
    static bool Pop(std::vector<T>& stack) {
        if (!stack.empty()) stack.pop_back();
        // True even when the stack was empty, so that the stray tag is dropped and not shown as
        // text.
        return true;
    }

    TextStyle base_;
    std::vector<Color> colors_;
    std::vector<float> sizes_;
    int bold_ = 0, italic_ = 0;
    std::vector<TextRun> runs_;
};

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
    return Parser(base).Parse(text);
}

}  // namespace gloam
