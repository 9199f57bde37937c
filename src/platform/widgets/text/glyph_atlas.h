// Keeps the glyphs that have been drawn, each at its exact size in pixels, on a few textures.
#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/render/atlas.h"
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

        auto operator<=>(const Key&) const = default;
    };

    struct Entry {
        const Texture* texture = nullptr;  // none for a blank
        Rect uv;
        Rect pixels;  // about the pen
    };

    const Entry& Find(const Key& key);
    // Between frames only: starts afresh once glyphs of many sizes have piled up.
    void DropIfCrowded();

private:
    struct Page {
        std::unique_ptr<Texture> texture;
        ShelfPacker packer;
    };

    Entry Add(const GlyphBitmap& glyph);

    std::map<Key, Entry> entries_;
    std::vector<Page> pages_;
};

}  // namespace gloam
