// The game's font in its four cuts, with a fallback for symbols: shapes text and draws single glyphs.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/vec.h"

namespace gloam {

// Measures are in ems, so one shaping serves every size.
struct ShapedGlyph {
    uint32_t id = 0;
    int character = 0;  // index into the shaped text
    float advance = 0;
    Vec2 offset{0, 0};
};

struct GlyphBitmap {
    int width = 0, height = 0;
    int left = 0, top = 0;          // from the pen, y up
    std::vector<uint8_t> coverage;  // top row first
};

class Typeface {
public:
    static const Typeface& Main(bool bold, bool italic);
    // The main face if it has the character or no other does.
    static const Typeface& For(char32_t character, bool bold, bool italic);

    explicit Typeface(const std::string& path);
    ~Typeface();

    std::vector<ShapedGlyph> Shape(std::u32string_view text) const;
    // `shift` moves the glyph right by part of a pixel; `swell` thickens it on all sides, for an outline.
    GlyphBitmap Draw(uint32_t glyph, float pixelSize, float shift, float swell) const;

private:
    struct Handles;

    bool Has(char32_t character) const;

    std::unique_ptr<Handles> handles_;
};

}  // namespace gloam
