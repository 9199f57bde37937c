/*
 * Turns styled runs into glyphs and sets them in lines within a frame. ShapedText cuts each run
 * into pieces of one face and measures their glyphs at the style's size. TextBlock breaks the
 * glyphs into lines, does so again at a smaller scale while they overflow, and then places one pen
 * for each glyph, in the same order. Shrinking needs no new shaping, because the advances are
 * merely multiplied by the scale.
 */
#include "platform/widgets/text/text_block.h"

#include <algorithm>
#include <limits>

#include "platform/widgets/work_counters.h"

namespace gloam {
namespace {

// In ems. The baseline is where capitals sit in the middle of their line.
constexpr float kLineHeight = 1.25f;
constexpr float kBaselineBelowMiddle = 0.32f;
constexpr float kHarmlessOverhang = 0.2f;

constexpr float kShrinkStep = 0.04f;
constexpr float kRoundingSlack = 0.5f;
constexpr char32_t kSpriteCode = 0xFFFC;

bool IsBlank(char32_t code) {
    return code == U' ' || code == U'\n';
}

// A hyphen joins two words; one that follows a blank is a minus sign.
bool MayBreakAfter(const std::vector<ShapedText::Glyph>& glyphs, std::size_t index) {
    const char32_t code = glyphs[index].code;
    return code == U' ' || (code == U'-' && index > 0 && !IsBlank(glyphs[index - 1].code));
}

}  // namespace

ShapedText::ShapedText(std::vector<TextRun> source, float size) : runs(std::move(source)), baseSize(size) {
    ++WorkCounters::shapings;
    for (int run = 0; run < std::ssize(runs); ++run) AddRun(run);
}

void ShapedText::AddRun(int run) {
    const TextStyle& style = runs[run].style;
    if (!runs[run].sprite.empty()) {
        // A sprite takes up one character in the count, like a letter.
        glyphs.push_back({nullptr, 0, kSpriteCode, run, characterCount++, style.size, style.size * kSpriteSize});
        return;
    }
    std::u32string& text = runs[run].text;
    // A joiner has done its work once the tags are read. The run's text is edited in place, so
    // character indices do not count what is removed here.
    std::erase_if(text, [](char32_t code) { return code == kWordJoiner || code == U'\r'; });
    // Tabs and other control characters become blanks; line breaks stay, because LineEnd looks for
    // them.
    std::ranges::replace_if(
        text, [](char32_t code) { return code < U' ' && code != U'\n'; }, U' ');
    const auto faceAt = [&](std::size_t index) { return &Typeface::For(text[index], style.bold, style.italic); };
    // Faces are compared by address, as For returns references to shared ones. The inner loop
    // takes in at least the character at begin, so every piece has a length.
    for (std::size_t begin = 0, end = 0; begin < text.size(); begin = end) {
        while (end < text.size() && faceAt(end) == faceAt(begin)) ++end;
        AddPiece(run, std::u32string_view(text).substr(begin, end - begin), *faceAt(begin));
    }
}

void ShapedText::AddPiece(int run, std::u32string_view piece, const Typeface& face) {
    const float size = runs[run].style.size;
    for (const ShapedGlyph& shaped : face.Shape(piece)) {
        const char32_t code = piece[shaped.character];
        const bool breaks = code == U'\n';
        // A line break keeps its glyph but gets no face and no width. Shape counts characters from
        // the start of the piece: index 2 in a piece that starts at 10 is character 12.
        glyphs.push_back({breaks ? nullptr : &face, shaped.id, code, run, characterCount + shaped.character, size,
                          breaks ? 0 : shaped.advance * size, shaped.offset * size});
    }
    characterCount += static_cast<int>(piece.size());
}

TextBlock::TextBlock(const ShapedText& text, const TextFrame& frame) {
    ++WorkCounters::typesettings;
    std::vector<Line> lines = BreakLines(text, frame);
    // With a smallest scale of 0.9 the tries run 1, 0.96, 0.92 and 0.9, and the last one stands
    // even if it overflows. The floor of one step keeps the scale above zero, since BreakLines
    // divides by it.
    while (overflows && scale > std::max(frame.smallestScale, kShrinkStep)) {
        scale = std::max({scale - kShrinkStep, frame.smallestScale, kShrinkStep});
        lines = BreakLines(text, frame);
    }
    lineCount = static_cast<int>(lines.size());
    PlacePens(text, frame, lines);
}

std::vector<TextBlock::Line> TextBlock::BreakLines(const ShapedText& text, const TextFrame& frame) {
    // LineEnd adds up unscaled advances, so the room is divided by the scale instead: at 0.5 a
    // frame 100 wide offers 201.
    const float room = frame.wrap ? (frame.size.x + kRoundingSlack) / scale : std::numeric_limits<float>::max();
    std::vector<Line> lines;
    // Reset on each try, and before LineEnd, which may set it for a broken word.
    overflows = false;
    size = {0, 0};
    // LineEnd returns an index beyond begin, so the loop moves on. A final line break adds no
    // empty line after it.
    for (std::size_t begin = 0; begin < text.glyphs.size(); begin = lines.back().end) {
        Line line{begin, LineEnd(text, begin, room)};
        float pen = 0;
        for (std::size_t i = line.begin; i < line.end; ++i) {
            pen += text.glyphs[i].advance * scale;
            // When wrapping, blanks at the end of a line are left out of its width, so they do not
            // push aligned text aside. Blanks between words are counted with the next visible
            // glyph.
            if (!IsBlank(text.glyphs[i].code) || !frame.wrap) line.width = pen;
            line.fontSize = std::max(line.fontSize, text.glyphs[i].size * scale);
        }
        size = {std::max(size.x, line.width), size.y + line.fontSize * kLineHeight * frame.lineSpacing};
        lines.push_back(line);
    }
    overflows |= size.x > frame.size.x + 2 * kRoundingSlack;
    overflows |= size.y > frame.size.y + kHarmlessOverhang * text.baseSize * scale;
    return lines;
}

// A word wider than the line is broken, which counts as overflowing: shrinking the text may yet avoid it.
std::size_t TextBlock::LineEnd(const ShapedText& text, std::size_t begin, float width) {
    std::size_t lastBreak = begin;
    float pen = 0;
    for (std::size_t i = begin; i < text.glyphs.size(); ++i) {
        const ShapedText::Glyph& glyph = text.glyphs[i];
        if (glyph.code == U'\n') return i + 1;
        pen += glyph.advance;
        // Blanks may hang over the edge, and the first glyph of a line stays however wide it is.
        // With advances of 10 and a width of 45, "ab cd" passes the edge at its d and breaks
        // before the c.
        if (pen > width && !IsBlank(glyph.code) && i > begin) {
            overflows |= lastBreak == begin;
            return lastBreak == begin ? i : lastBreak;
        }
        if (MayBreakAfter(text.glyphs, i)) lastBreak = i + 1;
    }
    return text.glyphs.size();
}

void TextBlock::PlacePens(const ShapedText& text, const TextFrame& frame, const std::vector<Line>& lines) {
    // Zero is the top edge and y points up: text 60 high in a frame of 100 with gravity 0.5 starts
    // at -20. Text that is too tall starts above the frame unless gravity is 0.
    float top = -(frame.size.y - size.y) * frame.gravity.y;
    for (const Line& line : lines) {
        const float height = line.fontSize * kLineHeight * frame.lineSpacing;
        Vec2 pen{(frame.size.x - line.width) * frame.gravity.x,
                 top - height / 2 - line.fontSize * kBaselineBelowMiddle};
        for (std::size_t i = line.begin; i < line.end; ++i) {
            // The offset moves this glyph alone; the pen goes on by the advance.
            pens.push_back(pen + text.glyphs[i].offset * scale);
            pen.x += text.glyphs[i].advance * scale;
        }
        top -= height;
    }
}

}  // namespace gloam
