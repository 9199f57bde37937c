// Keeps the glyphs that have been drawn, each at its exact size in pixels. They are sprites, so that text and
// pictures share their draw calls.
#pragma once

#include <map>

#include "platform/render/sprite.h"
#include "platform/widgets/text/typeface.h"

namespace gloam {

class GlyphAtlas {
public:
    // Sizes, shifts and swellings are counted in quarters of a pixel.
    static constexpr float kSteps = 4;

    struct Key {
        const Typeface* face = nullptr;
        uint32_t glyph = 0;
        int size = 0, shift = 0, swell = 0;

        // NOLINTNEXTLINE(modernize-use-nullptr): the checker misreads the defaulted comparison as a null literal
        auto operator<=>(const Key&) const = default;
    };

    struct Entry {
        Shared<Sprite> sprite;  // none for a blank
        Rect pixels;            // about the pen
    };

    const Entry& Find(const Key& key);
    // Between frames only: starts afresh once glyphs of many sizes have piled up.
    void DropIfCrowded();

private:
    static Entry Add(const GlyphBitmap& glyph);

    std::map<Key, Entry> entries_;
};

}  // namespace gloam
