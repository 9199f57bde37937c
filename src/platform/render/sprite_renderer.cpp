/*
 * Draws a sprite plain, sliced or tiled, with an optional outline beneath it. Area() gives the
 * unflipped rectangle about the pivot, from which both the bounds and the sliced and tiled shapes
 * come. Flipping is added separately, in LocalBounds() for the bounds and in Draw() for the
 * transform, and the two must agree or visibility tests would judge the wrong place.
 */
#include "platform/render/sprite_renderer.h"

#include "platform/render/geometry.h"

namespace gloam {
namespace {

constexpr int kOutlineCopies = 8;

}  // namespace

REFLECT_ENUM(SpriteRenderer::Mode, simple, sliced, tiled);
REFLECT(SpriteRenderer, Renderer) {
    FIELDS(sprite, color, flipX, flipY, mode, size);
}
REFLECT(SpriteMask, Renderer) {
    FIELDS(sprite);
}

Rect SpriteRenderer::Area() const {
    if (mode == Mode::simple) return sprite->Bounds();
    // The pivot keeps its share of the sprite at any size: in the middle of a 4 x 2 area it gives
    // corners at (-2, -1) and (2, 1).
    const Vec2 corner = -size * FractionOf(Rect::FromCorners({}, sprite->size), sprite->pivot);
    return Rect::FromCorners(corner, corner + size);
}

Rect SpriteRenderer::Bounds() const {
    const std::optional<Rect> local = LocalBounds();
    return local ? ToWorld(*local) : Rect::FromCenter(Position2D(), {});
}

std::optional<Rect> SpriteRenderer::LocalBounds() const {
    // Must come before Area(), which uses the sprite unasked.
    if (!sprite) return std::nullopt;
    Rect area = Area();
    // Mirrors about the pivot: an area from -1 to 3 becomes -3 to 1. The old right edge, negated,
    // is the new left one, and the width stays.
    if (flipX) area.x = -area.Max().x;
    if (flipY) area.y = -area.Max().y;
    return area;
}

void SpriteRenderer::Draw(Batch& batch) {
    if (!sprite) return;
    const Affine transform = batch.Transform() * Affine{{flipX ? -1.f : 1.f, 0}, {0, flipY ? -1.f : 1.f}, {}};
    // The outline goes first, so that the shape covers all of it but the rim.
    if (material && material->outlineWidth > 0) DrawOutline(batch, transform);
    DrawShape(batch, transform, color);
}

// Silhouettes shifted all around, which needs no spare margin in the sprite and no other shader.
void SpriteRenderer::DrawOutline(Batch& batch, const Affine& transform) const {
    batch.SetLook({.lit = false, .fill = 1});
    for (int i = 0; i < kOutlineCopies; ++i) {
        Affine shifted = transform;
        // Eight copies stand 45 degrees apart. The shift is added to the finished transform's
        // origin, so the object's scale does not widen the outline.
        shifted.origin += Vec2::FromAngle(360.f * static_cast<float>(i) / kOutlineCopies) * material->outlineWidth;
        // Only the alpha of `color` counts here: a fading sprite takes its outline along, but its
        // tint does not colour it.
        DrawShape(batch, shifted, material->outlineColor * colors::kWhite.WithAlpha(color.a));
    }
    // Puts the renderer's own material back before Draw() goes on to the shape itself.
    batch.SetMaterial(material.Get());
}

void SpriteRenderer::DrawShape(Batch& batch, const Affine& transform, Color tint) const {
    // One pixel is 1/128 of a unit, so a border of 32 pixels takes up 0.25 units.
    constexpr float kUnitsPerPixel = 1 / Sprite::kPixelsPerUnit;
    batch.SetTransform(transform);
    switch (mode) {
        case Mode::simple: return batch.DrawSprite(*sprite, tint);
        case Mode::sliced: return batch.DrawSliced(*sprite, Area(), kUnitsPerPixel, tint);
        case Mode::tiled: return batch.DrawTiled(*sprite, Area(), kUnitsPerPixel, tint);
    }
}

Rect SpriteMask::Bounds() const {
    return ToWorld(sprite ? sprite->Bounds() : Rect{});
}

void SpriteMask::Draw(Batch& batch) {
    if (sprite) batch.DrawSprite(*sprite, colors::kWhite);
}

}  // namespace gloam
