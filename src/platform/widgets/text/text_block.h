// Typesetting in two steps: ShapedText turns runs into glyphs once per text, and TextBlock breaks them into lines
// for one box, shrinking them if they do not fit.
#pragma once

#include <vector>

#include "platform/widgets/text/rich_text.h"
#include "platform/widgets/text/typeface.h"

namespace gloam {

struct ShapedText {
    // Inline sprites are squares of this many ems.
    static constexpr float kSpriteSize = 1.15f;

    struct Glyph {
        const Typeface* face = nullptr;  // none for a sprite or a line break
        uint32_t id = 0;
        char32_t code = 0;
        int run = 0;
        int character = 0;  // index in the whole text, without its tags
        float size = 0, advance = 0;
        Vec2 offset{0, 0};
    };

    std::vector<TextRun> runs;
    std::vector<Glyph> glyphs;
    int characterCount = 0;
    float baseSize = 0;

    ShapedText() = default;
    ShapedText(std::vector<TextRun> source, float size);

private:
    void AddRun(int run);
    void AddPiece(int run, std::u32string_view piece, const Typeface& face);
};

struct TextFrame {
    Vec2 size{0, 0};
    Vec2 gravity{0, 0};  // where the text gathers: x from the left, y from the top, 0 to 1
    float smallestScale = 1;
    float lineSpacing = 1;
    bool wrap = true;

    bool operator==(const TextFrame&) const = default;
};

class TextBlock {
public:
    std::vector<Vec2> pens;  // one for each glyph, from the top left of the frame, y up
    Vec2 size{0, 0};
    float scale = 1;
    int lineCount = 0;
    bool overflows = false;

    TextBlock() = default;
    TextBlock(const ShapedText& text, const TextFrame& frame);

private:
    struct Line {
        std::size_t begin = 0, end = 0;
        float width = 0, fontSize = 0;
    };

    std::vector<Line> BreakLines(const ShapedText& text, const TextFrame& frame);
    std::size_t LineEnd(const ShapedText& text, std::size_t begin, float width);
    void PlacePens(const ShapedText& text, const TextFrame& frame, const std::vector<Line>& lines);
};

}  // namespace gloam
