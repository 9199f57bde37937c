// Reads the tags out of a label's text. Nothing in the text can fail: a broken tag stays text, a closing tag without
// its opening one is dropped, and bytes that are not UTF-8 become replacement characters.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/color.h"

namespace gloam {

// Has no width and is never drawn. After a '<' it keeps a tag from being recognised.
constexpr char32_t kWordJoiner = 0x2060;

struct TextStyle {
    float size = 0;
    bool bold = false, italic = false;
    std::optional<Color> color;  // none: the label's own
};

// A stretch of text in one style, or one inline sprite.
struct TextRun {
    std::u32string text;
    std::string sprite;
    TextStyle style;
};

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);

}  // namespace gloam
