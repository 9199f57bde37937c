/*
 * Tells the layout what size a picture wants and draws it in one of several ways: a sliced frame,
 * tiles, a fan of triangles or a single rectangle. Paint keeps two areas apart: `picture` is where
 * the whole picture would lie and `shown` is what may be drawn of it. Texture coordinates are
 * taken relative to `picture`, so cropping and partial filling cut the picture instead of
 * squeezing it.
 */
#include "platform/widgets/image.h"

#include "platform/widgets/fingerprint.h"
#include "platform/widgets/painter.h"

namespace gloam {
namespace {

// Divisible by eight, so that the corners of a square lie on the steps.
constexpr int kFanSteps = 64;

bool IsRadial(Image::Fill fill) {
    return fill == Image::Fill::clockwise || fill == Image::Fill::anticlockwise;
}

Rect FilledPart(Rect box, Image::Fill fill, float amount) {
    const Vec2 size = box.Size() * amount;
    switch (fill) {
        case Image::Fill::from_right: return {box.Max().x - size.x, box.y, size.x, box.height};
        case Image::Fill::from_bottom: return {box.x, box.y, box.width, size.y};
        case Image::Fill::from_top: return {box.x, box.Max().y - size.y, box.width, size.y};
        // Serves from_left, and also a radial fill that is complete: its amount is 1, so the whole
        // box comes back.
        default: return {box.x, box.y, size.x, box.height};
    }
}

// Paint has turned away empty boxes and PictureArea makes a positive size from the rest, so
// neither divisor is zero.
Vec2 UvAt(Vec2 point, Rect picture) {
    return {(point.x - picture.x) / picture.width, (point.y - picture.y) / picture.height};
}

// Triangles about the middle of `shown`, from the top through `turns` of a full clockwise turn.
std::vector<Vertex> Fan(Rect shown, Rect picture, float turns, bool round, Color color) {
    const auto vertex = [&](Vec2 point) { return Vertex{point, UvAt(point, picture), color}; };
    const auto rim = [&](float turn) {
        // Starts at the top, 90 degrees. A quarter turn clockwise gives 0 degrees, the right side;
        // with negative `turns` it gives 180, the left.
        Vec2 ray = Vec2::FromAngle(90 - 360 * turn * Sign(turns));
        // Pushes the ray out from the circle to the square around it: at 45 degrees (0.71, 0.71)
        // becomes (1, 1), the corner.
        if (!round) ray /= std::max(std::abs(ray.x), std::abs(ray.y));
        return vertex(shown.Center() + ray * shown.Size() / 2);
    };
    std::vector<Vertex> fan;
    // The last triangle is cut short at the exact amount: 0.3 of a turn makes 20 triangles, the
    // last from 19/64 to 0.3.
    for (int step = 0; static_cast<float>(step) < std::abs(turns) * kFanSteps; ++step) {
        const float from = static_cast<float>(step) / kFanSteps;
        fan.insert(fan.end(),
                   {vertex(shown.Center()), rim(from), rim(std::min(from + 1.f / kFanSteps, std::abs(turns)))});
    }
    return fan;
}

}  // namespace

REFLECT_ENUM(Image::Mode, automatic, stretch, cover, tile);
REFLECT_ENUM(Image::Fill, from_left, from_right, from_bottom, from_top, clockwise, anticlockwise);

REFLECT(Image, Graphic) {
    FIELDS(sprite, texture, solid, mode, fill, fillAmount, borderScale, outset, round, grey);
}

bool Image::IsSliced() const {
    return !texture && sprite && sprite->border.Any() && mode == Mode::automatic;
}

Vec2 Image::NativeSize() const {
    return texture ? texture->size.ToVec2() : sprite ? sprite->size : Vec2{};
}

uint64_t Image::Fingerprint() {
    return FingerprintOf(WantedWidth(), NativeSize());
}

// Frames and backgrounds take whatever size they are given.
float Image::WantedWidth() {
    return mode == Mode::automatic && !IsSliced() ? NativeSize().x : 0;
}

float Image::WantedHeight(float width) {
    // Shrinks with the width but never grows: a 200 by 100 picture wants 50 at width 100 and still
    // 100 at width 400. The test also guards the division.
    return WantedWidth() > 0 ? NativeSize().y * std::min(1.f, width / WantedWidth()) : 0;
}

Rect Image::PictureArea(Rect box) const {
    const Vec2 native = NativeSize();
    if (mode == Mode::stretch || native.x <= 0 || native.y <= 0) return box;
    // A 100 by 100 picture in a 200 by 100 box has the ratios 2 and 1: fitting draws it 100 by
    // 100, covering 200 by 200.
    const auto [fitting, covering] = std::minmax({box.width / native.x, box.height / native.y});
    return Rect::FromCenter(box.Center(), native * (mode == Mode::cover ? covering : fitting));
}

void Image::Paint(Painter& painter, Rect box) {
    const float amount = Clamp01(fillAmount);
    box = box.Expanded(outset);
    if ((!sprite && !texture && !solid) || !(amount > 0) || color.a <= 0 || box.width <= 0 || box.height <= 0) return;
    const Painter::Scope scope(painter);
    if (grey) painter.Drain(1);
    const bool fanned = round || (IsRadial(fill) && amount < 1);
    const Rect filled = IsRadial(fill) ? box : FilledPart(box, fill, amount);
    if (IsSliced() && !fanned) return painter.Frame(*sprite, filled, color, borderScale);

    Batch& batch = painter.Target();
    const Color tint = painter.Tinted(color);
    if (sprite && mode == Mode::tile) return batch.DrawTiled(*sprite, filled, borderScale, tint);

    const gloam::Paint paint = texture ? gloam::Paint(texture->Picture()) : gloam::Paint(sprite.Get());
    // A sliced sprite gets this far only when it is fanned, and is then stretched over the box
    // without its borders being kept.
    const Rect picture = IsSliced() ? box : PictureArea(box);
    const Rect shown = mode == Mode::cover ? box : picture;
    if (fanned) {
        const float turns = !IsRadial(fill) ? 1 : fill == Fill::clockwise ? amount : -amount;
        return batch.DrawTriangles(paint, Fan(shown, picture, turns, round, tint));
    }
    const Rect part = FilledPart(shown, fill, amount);
    batch.DrawRect(paint, part, Rect::FromCorners(UvAt(part.Min(), picture), UvAt(part.Max(), picture)), tint);
}

}  // namespace gloam
