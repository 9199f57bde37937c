/*
 * Opens a font file in both FreeType and HarfBuzz: FreeType looks up characters and draws,
 * HarfBuzz shapes. For chooses the face for a character, Shape gives glyph ids with measures in
 * ems, and Draw renders such an id at a pixel size. Main and For create the shared faces on first
 * use and keep them until the program ends. Draw is const but sets the size and the stroker on
 * handles that belong to the Typeface, so calls on one object must not overlap.
 */
#include "platform/widgets/text/typeface.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_GLYPH_H
#include FT_STROKER_H
#include <hb.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <stdexcept>

namespace gloam {
namespace {

const std::string kFontFolder = "/usr/share/fonts/truetype/";
const std::string kSymbolFont = kFontFolder + "dejavu/DejaVuSans.ttf";

// Lining digits of equal width keep counters from jittering; without ligatures each letter has a glyph of its own.
constexpr std::array<hb_feature_t, 3> kFeatures{{
    {HB_TAG('l', 'n', 'u', 'm'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('t', 'n', 'u', 'm'), 1, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
    {HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END},
}};

// Makes a C library's release function part of the deleter's type, so an Owned can be built from
// the handle alone.
template <auto release>
struct Releaser {
    void operator()(auto* handle) const { release(handle); }
};

template <class T, auto release>
using Owned = std::unique_ptr<T, Releaser<release>>;

// FreeType's fixed point has 64 steps to a pixel: 12.5 becomes 800.
FT_Pos ToFixed(float pixels) {
    return std::lround(pixels * 64);
}

GlyphBitmap CopyOf(const FT_BitmapGlyphRec& drawn) {
    const FT_Bitmap& source = drawn.bitmap;
    GlyphBitmap copy{static_cast<int>(source.width), static_cast<int>(source.rows), drawn.left, drawn.top, {}};
    for (int y = 0; y < copy.height; ++y) {
        // Rows are copied one at a time because pitch, the distance between them, may include
        // padding beyond the width.
        const uint8_t* row = source.buffer + static_cast<std::ptrdiff_t>(y) * source.pitch;
        copy.coverage.insert(copy.coverage.end(), row, row + copy.width);
    }
    return copy;
}

}  // namespace

// Members are destroyed in reverse order, so the library must stay first: the face and the stroker
// have to be released before it.
struct Typeface::Handles {
    Owned<FT_LibraryRec_, FT_Done_FreeType> library;
    Owned<FT_FaceRec_, FT_Done_Face> face;
    Owned<FT_StrokerRec_, FT_Stroker_Done> stroker;
    Owned<hb_font_t, hb_font_destroy> font;
};

Typeface::Typeface(const std::string& path) : handles_(std::make_unique<Handles>()) {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Stroker stroker = nullptr;
    const bool opened = FT_Init_FreeType(&library) == 0 && FT_New_Face(library, path.c_str(), 0, &face) == 0 &&
                        FT_Stroker_New(library, &stroker) == 0;
    // The handles are taken over before the check, so that the throw below releases whatever was
    // opened.
    handles_->library.reset(library);
    handles_->face.reset(face);
    handles_->stroker.reset(stroker);
    if (!opened) throw std::runtime_error("Cannot open the font " + path);

    const Owned<hb_blob_t, hb_blob_destroy> file(hb_blob_create_from_file(path.c_str()));
    const Owned<hb_face_t, hb_face_destroy> tables(hb_face_create(file.get(), 0));
    // HarfBuzz counts references: the font holds its face and the face its blob, so both locals
    // may go. With no scale set, the font measures in the face's own units, which Shape relies on.
    handles_->font.reset(hb_font_create(tables.get()));
}

// Defined here because destroying the unique_ptr needs the complete Handles.
Typeface::~Typeface() = default;

const Typeface& Typeface::Main(bool bold, bool italic) {
    static const std::array<Typeface, 4> cuts{Typeface(kFontFolder + "vollkorn/Vollkorn-Medium.ttf"),
                                              Typeface(kFontFolder + "vollkorn/Vollkorn-Bold.ttf"),
                                              Typeface(kFontFolder + "vollkorn/Vollkorn-MediumItalic.ttf"),
                                              Typeface(kFontFolder + "vollkorn/Vollkorn-BoldItalic.ttf")};
    // Bold adds 1 and italic 2, so bold italic is 3; the order of the list above must match.
    return cuts[(bold ? 1 : 0) + (italic ? 2 : 0)];
}

const Typeface& Typeface::For(char32_t character, bool bold, bool italic) {
    const Typeface& main = Main(bold, italic);
    // Blanks and control characters stay with the main face, so they are never looked up in the
    // symbol font.
    if (character <= U' ' || main.Has(character)) return main;
    // The symbol font is optional and looked for once. Without it the main face is returned, and
    // its missing glyph stands for the character.
    static const auto symbols =
        std::filesystem::exists(kSymbolFont) ? std::make_unique<Typeface>(kSymbolFont) : nullptr;
    return symbols && symbols->Has(character) ? *symbols : main;
}

bool Typeface::Has(char32_t character) const {
    // Index 0 is the font's missing glyph.
    return FT_Get_Char_Index(handles_->face.get(), character) != 0;
}

std::vector<ShapedGlyph> Typeface::Shape(std::u32string_view text) const {
    const Owned<hb_buffer_t, hb_buffer_destroy> buffer(hb_buffer_create());
    const int length = static_cast<int>(text.size());
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const uint32_t*>(text.data()), length, 0, length);
    // Set before the guess, which fills in only what is still unset, such as the script.
    hb_buffer_set_direction(buffer.get(), HB_DIRECTION_LTR);
    hb_buffer_guess_segment_properties(buffer.get());
    hb_shape(handles_->font.get(), buffer.get(), kFeatures.data(), kFeatures.size());

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    const auto ems = [this](hb_position_t units) { return static_cast<float>(units) / handles_->face->units_per_EM; };
    std::vector<ShapedGlyph> glyphs;
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, codepoint holds a glyph id and cluster the index of the character it came
        // from. An advance of 500 units in an em of 1000 becomes 0.5.
        glyphs.push_back({infos[i].codepoint, static_cast<int>(infos[i].cluster), ems(places[i].x_advance),
                          Vec2{ems(places[i].x_offset), ems(places[i].y_offset)}});
    }
    return glyphs;
}

GlyphBitmap Typeface::Draw(uint32_t glyph, float pixelSize, float shift, float swell) const {
    FT_Face face = handles_->face.get();
    FT_Glyph image = nullptr;
    // A width of 0 means the same as the height, and resolutions of 0 mean 72 dpi, where a point
    // is one pixel.
    if (FT_Set_Char_Size(face, 0, ToFixed(pixelSize), 0, 0) != 0 ||
        FT_Load_Glyph(face, glyph, FT_LOAD_TARGET_LIGHT | FT_LOAD_NO_BITMAP) != 0 ||
        FT_Get_Glyph(face->glyph, &image) != 0) {
        return {};
    }
    if (swell > 0) {
        FT_Stroker_Set(handles_->stroker.get(), ToFixed(swell), FT_STROKER_LINECAP_ROUND, FT_STROKER_LINEJOIN_ROUND, 0);
        // The outer border of the stroke replaces the outline, which grows it by swell. The last
        // argument releases the old glyph.
        FT_Glyph_StrokeBorder(&image, handles_->stroker.get(), false, true);
    }
    FT_Vector origin{ToFixed(shift), 0};
    const bool drawn = FT_Glyph_To_Bitmap(&image, FT_RENDER_MODE_NORMAL, &origin, true) == 0;
    // Taken over only now, because a successful conversion destroys the outline and puts the
    // bitmap in image. On failure image is still the outline, and this releases it.
    const Owned<FT_GlyphRec, FT_Done_Glyph> owner(image);
    return drawn ? CopyOf(*reinterpret_cast<FT_BitmapGlyph>(image)) : GlyphBitmap{};
}

}  // namespace gloam
