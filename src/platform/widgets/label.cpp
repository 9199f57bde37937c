/*
 * Turns a label's text into painted glyphs in cached stages. Text() brings the translation up to
 * date, Shaped() parses and shapes it when the text or its style has changed, and SetIn() breaks
 * and scales the shaped text for one size. The measuring methods and Paint() go through these
 * stages, so work is repeated only from the first stage whose input changed. PaintGlyphs() reads
 * the cache as it stands and therefore has to follow SetIn().
 */
#include "platform/widgets/label.h"

#include "platform/common/text.h"
#include "platform/localization/localization.h"
#include "platform/localization/text_parameters.h"
#include "platform/widgets/fingerprint.h"
#include "platform/widgets/painter.h"
#include "platform/widgets/text/text_block.h"

namespace gloam {
namespace {

constexpr Color kParchment = Color::FromRgb(0xF1E4C6);
constexpr Color kShadow{0.02f, 0.01f, 0.04f, 0.6f};
// In ems.
constexpr float kShadowDrop = 0.06f;
constexpr float kSpriteRise = 0.33f;

}  // namespace

// Results of the last shaping and the last setting. An empty `frame` means that `block` does not
// belong to `shaped` and has to be built again.
struct Label::Cache {
    uint64_t shapedFrom = 0;
    ShapedText shaped;
    // A run without a sprite holds a null, which keeps the indices in step with the runs.
    std::vector<Shared<Sprite>> sprites;  // by run
    std::optional<TextFrame> frame;
    TextBlock block;
    float pixelScale = 0;
    bool crisp = true;
};

REFLECT_ENUM(Label::Justify, left, center, right);
REFLECT_ENUM(Label::Level, top, middle, bottom);

REFLECT(Label, Graphic) {
    FIELDS(text, term, fontSize, shrink, align, level, wrap, bold, italic, upper, rich, lineSpacing, outline,
           outlineColor, shadow, visibleCharacters);
    METHODS(SetText, SetTerm);
}

// A word joiner goes in after each `<`, so `<b>` no longer reads as a known tag and a rich label
// shows it as plain characters.
std::string InertText(std::string_view text) {
    return text::Replace(text, "<", text::Encode(std::u32string{U'<', kWordJoiner}));
}

Label::Label() : cache_(std::make_unique<Cache>()) {
    color = kParchment;
}

Label::~Label() = default;

// Without a term FollowTerm() leaves `text` alone. Resetting the fingerprint makes a later
// SetTerm() look its term up again, even if it is the same one as before.
void Label::SetText(std::string value) {
    term.clear();
    translatedAt_ = 0;
    text = std::move(value);
}

void Label::SetTerm(std::string value) {
    SetText({});
    term = std::move(value);
    FollowTerm();
}

void Label::SetParameter(const std::string& name, std::string value) {
    const Ref<TextParameters> parameters = GetComponent<TextParameters>();
    (parameters ? parameters : Owner()->AddComponent<TextParameters>())->Set(name, std::move(value));
}

const std::string& Label::Text() {
    FollowTerm();
    return text;
}

// Translates again only when the term, the localization's revision or the parameters' revision has
// changed; -1 stands for having no parameters component. It overwrites `text`, so a direct change
// to that field lasts only until the next translation.
void Label::FollowTerm() {
    if (term.empty()) return;
    const Ref<TextParameters> parameters = GetComponent<TextParameters>();
    const uint64_t now = FingerprintOf(term, Localization::Revision(), parameters ? parameters->Revision() : -1);
    if (std::exchange(translatedAt_, now) == now) return;
    text = parameters ? parameters->Fill(Localization::Get(term)) : Localization::Get(term);
}

// Goes through Text(), so a change of language shows up here. Alignment, colours and
// visibleCharacters are left out: typing a text out does not alter the fingerprint.
uint64_t Label::Fingerprint() {
    return FingerprintOf(Text(), fontSize, shrink, wrap, bold, italic, upper, rich, lineSpacing);
}

// Wrapping, shrinking and line spacing are missing from this fingerprint because they belong to
// the frame; changing them sets the lines anew but keeps the shaped glyphs. The call to Text()
// also refreshes `text`, which is read directly below.
Label::Cache& Label::Shaped() {
    Cache& cache = *cache_;
    const uint64_t source = FingerprintOf(Text(), fontSize, bold, italic, upper, rich);
    if (std::exchange(cache.shapedFrom, source) == source) return cache;
    const TextStyle style{std::max(fontSize, 1.f), bold, italic, std::nullopt};
    std::vector<TextRun> runs =
        rich ? ParseRichText(text, style) : std::vector<TextRun>{{text::Decode(text), {}, style}};
    cache.sprites.clear();
    for (TextRun& run : runs) {
        // Capitals are made after parsing, run by run, so tags and sprite names keep their
        // spelling.
        if (upper) run.text = text::Decode(text::ToUpper(text::Encode(run.text)));
        cache.sprites.push_back(run.sprite.empty() ? nullptr : Content::Load<Sprite>(run.sprite));
    }
    cache.shaped = ShapedText(std::move(runs), style.size);
    // The old block's pens belong to the old glyphs, so SetIn() must not reuse it, even for an
    // equal frame.
    cache.frame.reset();
    return cache;
}

// Halving the enum values gives the gravity: left 0, center 0.5, right 1, and likewise from top to
// bottom. Only the latest block is kept, so the returned reference shows other contents after a
// call with another size.
const TextBlock& Label::SetIn(Vec2 size) {
    Cache& cache = Shaped();
    const Vec2 gravity{static_cast<float>(align) / 2, static_cast<float>(level) / 2};
    const TextFrame frame{size, gravity, shrink, lineSpacing, wrap};
    if (cache.frame != frame) cache.block = TextBlock(cache.shaped, frame);
    cache.frame = frame;
    return cache.block;
}

// Measured without a limit on either side and rounded up: 103.2 becomes 104, so the box is not a
// fraction too narrow for its text.
float Label::WantedWidth() {
    return std::ceil(SetIn({Widget::kNoLimit, Widget::kNoLimit}).size.x);
}

float Label::WantedHeight(float width) {
    return std::ceil(SetIn({width, Widget::kNoLimit}).size.y);
}

int Label::CharacterCount() {
    return Shaped().shaped.characterCount;
}

int Label::LineCount() {
    return SetIn(Box()->Size()).lineCount;
}

bool Label::Overflows() {
    return SetIn(Box()->Size()).overflows;
}

// Works on the shaped advances, before any shrinking or line breaking. A character without a glyph
// of its own gets the edge of the next glyph: glyphs for characters 0 and 2 of three, advancing 20
// and 10, give 0, 20, 20, 30. A second glyph for the same character adds no edge.
std::vector<float> Label::CharacterEdges() {
    const ShapedText& shaped = Shaped().shaped;
    std::vector<float> edges;
    float pen = 0;
    for (const ShapedText::Glyph& glyph : shaped.glyphs) {
        edges.resize(std::max(Count(edges), glyph.character + 1), pen);
        pen += glyph.advance;
    }
    edges.resize(shaped.characterCount + 1, pen);
    return edges;
}

void Label::Paint(Painter& painter, Rect box) {
    if (text.empty() || color.a <= 0) return;
    const float scale = SetIn(box.Size()).scale;
    // While it is being zoomed, exact glyphs would be drawn anew in every frame.
    const float lastScale = std::exchange(cache_->pixelScale, painter.PixelScale());
    // Exact glyphs need a scale that held since the last paint, or one that matches the canvas's
    // own.
    cache_->crisp = painter.PixelScale() == lastScale || Approximately(painter.PixelScale(), painter.CanvasScale());

    // The top left corner, since y grows upwards here; the block's pens are offsets from it.
    const Vec2 corner{box.x, box.Max().y};
    // An outline takes the place of the shadow. Either is painted before the letters so that it
    // lies beneath them.
    if (outline > 0) {
        PaintGlyphs(painter, corner, outline, &outlineColor);
    } else if (shadow) {
        PaintGlyphs(painter, corner - Vec2{0, fontSize * scale * kShadowDrop}, 0, &kShadow);
    }
    PaintGlyphs(painter, corner, 0, nullptr);
}

// With an ink, only the letters are painted, all in that colour.
void Label::PaintGlyphs(Painter& painter, Vec2 corner, float swell, const Color* ink) {
    const Cache& cache = *cache_;
    for (std::size_t i = 0; i < cache.shaped.glyphs.size(); ++i) {
        const ShapedText::Glyph& glyph = cache.shaped.glyphs[i];
        // Stopping here relies on glyphs being in the order of their characters. The block was set
        // from the whole text, so hidden characters still take up their room.
        if (visibleCharacters >= 0 && glyph.character >= visibleCharacters) break;
        const Vec2 pen = corner + cache.block.pens[i];
        const float size = glyph.size * cache.block.scale;
        // The test is generous, twice the font size to every side of the pen, because the glyph's
        // real extent is not known here.
        if (!painter.Sees(Rect{pen.x, pen.y, 0, 0}.Expanded(2 * size))) continue;
        const std::optional<Color>& tagged = cache.shaped.runs[glyph.run].style.color;
        // A tag replaces the colour but is still faded by the label: alpha 0.5 in both gives 0.25.
        const Color own = tagged ? tagged->WithAlpha(tagged->a * color.a) : color;
        if (glyph.face) {
            const Color shade = ink ? ink->WithAlpha(ink->a * own.a) : own;
            painter.Glyph(*glyph.face, glyph.id, pen, size, swell, shade, cache.crisp);
        } else if (const Shared<Sprite>& sprite = cache.sprites[glyph.run]; sprite && !ink) {
            // The sprite's longer side becomes `side` and its proportions stay: 64 by 32 with a
            // side of 20 is drawn 20 by 10. White leaves its own colours alone, and only the
            // label's alpha applies.
            const float side = size * ShapedText::kSpriteSize;
            const Rect area = Rect::FromCenter(pen + Vec2{side / 2, size * kSpriteRise},
                                               sprite->size * side / std::max(sprite->size.x, sprite->size.y));
            painter.Target().DrawRect(*sprite, area, painter.Tinted(colors::kWhite.WithAlpha(own.a)));
        }
    }
}

}  // namespace gloam
