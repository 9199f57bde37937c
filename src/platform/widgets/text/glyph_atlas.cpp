/*
 * Turns glyph coverage into white sprites and keeps them by face, glyph, size, shift and swell. A
 * miss in Find draws the glyph and has Add wrap it; a hit returns the stored entry. Clearing the
 * map ends the references that Find has returned.
 */
#include "platform/widgets/text/glyph_atlas.h"

namespace gloam {
namespace {

constexpr int kLargestGlyph = 2048;
constexpr std::size_t kMostGlyphs = 12000;
constexpr int kBorder = 1;

// Light text on a dark ground looks thinner than it is; this gives the soft edges some weight back.
constexpr float kEdgeGamma = 0.85f;

Bitmap WhiteInk(const GlyphBitmap& glyph) {
    Bitmap picture({glyph.width + 2 * kBorder, glyph.height + 2 * kBorder});
    for (int y = 0; y < glyph.height; ++y) {
        for (int x = 0; x < glyph.width; ++x) {
            const float coverage = static_cast<float>(glyph.coverage[y * glyph.width + x]) / 255;
            // Coverage has its top row first and the picture its bottom row, so the rows are
            // flipped.
            picture.At(x + kBorder, glyph.height - 1 - y + kBorder) =
                Pixel::From(colors::kWhite.WithAlpha(std::pow(coverage, kEdgeGamma)));
        }
    }
    return picture;
}

}  // namespace

const GlyphAtlas::Entry& GlyphAtlas::Find(const Key& key) {
    const auto [found, isNew] = entries_.try_emplace(key);
    // Steps are quarters: a size of 50 is drawn at 12.5 pixels.
    const auto pixels = [](int steps) { return static_cast<float>(steps) / kSteps; };
    if (isNew) found->second = Add(key.face->Draw(key.glyph, pixels(key.size), pixels(key.shift), pixels(key.swell)));
    return found->second;
}

void GlyphAtlas::DropIfCrowded() {
    if (entries_.size() > kMostGlyphs) entries_.clear();
}

GlyphAtlas::Entry GlyphAtlas::Add(const GlyphBitmap& glyph) {
    // The empty entry is stored as well, so a blank is drawn only once.
    if (glyph.coverage.empty() || std::max(glyph.width, glyph.height) + 2 * kBorder > kLargestGlyph) return {};
    Bitmap picture = WhiteInk(glyph);
    const Vec2i size = picture.Size();
    // The picture's lower left corner: top 10 and height 12 give -2, and the border makes it -3.
    const Vec2 fromPen = Vec2i{glyph.left - kBorder, glyph.top - glyph.height - kBorder}.ToVec2();
    return {Sprite::Create(std::move(picture), {}), Rect::FromCorners(fromPen, fromPen + size.ToVec2())};
}

}  // namespace gloam
