/*
 * Draws sprites and glyphs for one widget at a time, in that widget's own units. MoveTo() sets the
 * transform that clipping, visibility tests and glyph placement all use, so it comes first. Clips
 * and greyness gather in `state_` until a Scope ends and puts the earlier state back.
 */
#include "platform/widgets/painter.h"

#include "platform/widgets/anchors.h"
#include "platform/widgets/widget_system.h"

namespace gloam {
namespace {

// Shadows, glows and marks reach this far beyond a widget at most.
constexpr float kOverhang = 40;
// Text that is scaled freely is drawn at sizes this far apart, so that a zoom fills no atlas.
constexpr float kSizesPerDoubling = 3;
constexpr float kLargestGlyph = 400;
constexpr float kShiftsPerPixel = 2;

// Rounds up to the next power of two in thirds: 33 pixels become about 40.3, the step after 32.
float NextLadderSize(float pixels) {
    return std::exp2(std::ceil(std::log2(std::max(pixels, 1.f)) * kSizesPerDoubling) / kSizesPerDoubling);
}

int ToSteps(float pixels) {
    return RoundToInt(pixels * GlyphAtlas::kSteps);
}

}  // namespace

Painter::Scope::~Scope() {
    // Clips have to be popped while `state_` still knows their number. The transform is not part
    // of the state and stays as MoveTo() left it.
    for (int clips = painter_.state_.clips; clips > saved_.clips; --clips) painter_.batch_.PopClip();
    const bool lookChanged = painter_.state_.grey != saved_.grey;
    painter_.state_ = saved_;
    if (lookChanged) painter_.ApplyLook();
}

Painter::Painter(Batch& batch, float canvasScale, Vec2 drift)
    : batch_(batch), canvasScale_(canvasScale), drift_(drift) {
    state_.visible = batch.View();
    ApplyLook();
}

void Painter::ApplyLook() {
    batch_.SetLook({.lit = false, .grey = state_.grey});
}

void Painter::Drain(float grey) {
    // The stronger value wins, so 0.3 inside 0.8 stays at 0.8.
    state_.grey = std::max(state_.grey, grey);
    ApplyLook();
}

void Painter::Clip(Rect box) {
    const Rect area = BoundsOf(box, transform_);
    const Rect& visible = state_.visible;
    // Narrows what Sees() tests against; areas that do not overlap leave nothing visible. The
    // count lets the Scope pop the clip again.
    state_.visible =
        Rect::FromCorners({std::max(area.x, visible.x), std::max(area.y, visible.y)},
                          {std::min(area.Max().x, visible.Max().x), std::min(area.Max().y, visible.Max().y)});
    batch_.PushClip(area);
    ++state_.clips;
}

// The nudge follows the widget's axes, the drift does not. False means that nothing of the widget
// can show, either because its scale is zero or because it lies outside the visible area.
bool Painter::MoveTo(const Affine& world, Rect box) {
    transform_ = world;
    transform_.origin += world.Vector(state_.nudge) + drift_;
    pixelScale_ = world.xAxis.Length() * batch_.PixelsPerUnit();
    batch_.SetTransform(transform_);
    return pixelScale_ > 0 && Sees(box.Expanded(kOverhang));
}

bool Painter::Sees(Rect box) const {
    return BoundsOf(box, transform_).Overlaps(state_.visible);
}

void Painter::Frame(const Sprite& sprite, Rect box, Color color, float borderScale) {
    if (sprite.border.Any()) {
        batch_.DrawSliced(sprite, box, borderScale, Tinted(color));
    } else {
        batch_.DrawRect(sprite, box, Tinted(color));
    }
}

void Painter::Glyph(const Typeface& face, uint32_t glyph, Vec2 pen, float size, float swell, Color color, bool crisp) {
    const float wanted = size * pixelScale_;
    // Exact glyphs need text that is upright, not mirrored and evenly scaled; all other text takes
    // a ladder size and is stretched to fit.
    crisp = crisp && canvasScale_ != kInWorld && transform_.xAxis.y == 0 && transform_.xAxis.x > 0 &&
            transform_.yAxis == transform_.xAxis.Perpendicular() && wanted <= kLargestGlyph;
    const float drawn = crisp ? wanted : std::min(NextLadderSize(wanted), kLargestGlyph);
    const float unitsPerPixel = size / drawn;
    float shift = 0;
    if (crisp) {
        const Vec2 pixel = transform_.Point(pen);
        // Snaps to half pixels across and whole ones down. At 10.3 x becomes 10.5: the pen moves
        // to 10 and the remaining 0.5 is drawn into the glyph.
        const float x = std::round(pixel.x * kShiftsPerPixel) / kShiftsPerPixel;
        shift = x - std::floor(x);
        pen += (Vec2{std::floor(x), std::round(pixel.y)} - pixel) * unitsPerPixel;
    }
    const GlyphAtlas::Entry& entry = SystemOf<WidgetSystem>().glyphs.Find(
        {&face, glyph, ToSteps(drawn), ToSteps(shift), ToSteps(swell / unitsPerPixel)});
    if (!entry.sprite) return;
    const Rect area =
        Rect::FromCorners(pen + entry.pixels.Min() * unitsPerPixel, pen + entry.pixels.Max() * unitsPerPixel);
    batch_.DrawRect(*entry.sprite, area, Tinted(color));
}

}  // namespace gloam
