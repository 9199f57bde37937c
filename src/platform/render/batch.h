// Collects triangles and sends them to the graphics card in as few draw calls as the textures allow.
// Everything is drawn in the order given. Coordinates are world units under a camera and pixels in an overlay, y up.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/render/material.h"

namespace gloam {

// Which side of the masks a picture shows on.
enum class MaskSide { none, inside, outside };

struct Vertex {
    Vec2 position;
    Vec2 uv;  // 0..1 over the texture or sprite that is passed along with it; (0, 0) is its lower left corner.
    Color color{1, 1, 1, 1};
};

// What a shape is painted with: a sprite, a whole texture, or neither for plain colour.
struct Paint {
    Paint() = default;
    Paint(const Sprite* sprite) : sprite(sprite) {}
    Paint(const Sprite& sprite) : sprite(&sprite) {}
    Paint(const Texture& texture) : texture(&texture) {}

    const Sprite* sprite = nullptr;
    const Texture* texture = nullptr;
};

class Batch {
public:
    // The part of the world (or the screen) that is being drawn; anything outside it can be skipped.
    Rect View() const { return pass_.view; }
    float PixelsPerUnit() const { return pass_.viewport.height / pass_.view.height; }

    // State for the shapes that follow. It is reset before each renderer and overlay.
    const Affine& Transform() const { return transform_; }
    void SetTransform(const Affine& transform) { transform_ = transform; }
    void SetLook(const Look& look);
    void SetMaterial(const Material* material);  // Null is the default look.

    // The sprite at its own size in world units, with its pivot at `at`.
    void DrawSprite(const Sprite& sprite, Color tint, Vec2 at = {});
    void DrawRect(Paint paint, const Rect& area, Color tint);
    void DrawRect(Paint paint, const Rect& area, const Rect& uv, Color tint);
    // Borders keep `unitsPerPixel` (they shrink when the area is too small for them) and the rest stretches.
    void DrawSliced(const Sprite& sprite, const Rect& area, float unitsPerPixel, Color tint, bool withCentre = true);
    // As sliced, but the edges and the centre repeat from the lower left corner.
    void DrawTiled(const Sprite& sprite, const Rect& area, float unitsPerPixel, Color tint);
    void DrawQuad(Paint paint, const std::array<Vertex, 4>& corners);  // In order around the quad.
    void DrawTriangles(Paint paint, std::span<const Vertex> vertices);

    // Cuts to an area given in view coordinates (the transform does not apply), within the clips already pushed.
    void PushClip(const Rect& area);
    void PopClip();

    // Shapes drawn between these two calls are not shown: where they are at least half opaque they form the mask,
    // which replaces the previous one.
    void BeginMask();
    void EndMask();
    void SetMaskSide(MaskSide side);

    // For the frame code: one pass into one area of a target.
    struct Pass {
        gpu::Surface* target = nullptr;
        Rect viewport;  // Pixels of the target.
        Rect view;
        const gpu::Surface* lightMap = nullptr;  // Covers the viewport; without one nothing is lit.
        float gain = 1;                          // Multiplies all colour.
    };
    void Begin(const Pass& pass);
    void ResetState();
    void End();

private:
    struct PackedLook {
        uint8_t lit, grey, fill, additive;
    };
    struct PackedVertex {
        Vec2 position;
        Vec2 uv;
        Pixel color;
        PackedLook look;
    };

    // A shape of `area` in the present transform shows the share `uvArea` of the paint.
    Sprite::Placement Use(Paint paint, float area, float uvArea);
    void Add(const Sprite::Placement& place, Vec2 position, Vec2 uv, Pixel color);
    Pixel Pack(Color tint) const;
    void AddRect(const Sprite::Placement& place, const Rect& area, const Rect& uv, Pixel color);
    void DrawNine(const Sprite& sprite, const Rect& area, float unitsPerPixel, Color tint, bool withCentre, bool tiled);
    void BindPass() const;
    void Flush();

    Pass pass_;
    Affine transform_;
    PackedLook look_{};
    Blend blend_ = Blend::over;
    Color materialColor_{1, 1, 1, 1};
    MaskSide maskSide_ = MaskSide::none;
    bool writingMask_ = false;
    const Texture* texture_ = nullptr;
    std::vector<Rect> clips_;
    std::vector<PackedVertex> vertices_;  // Four to a quad; a triangle repeats its last corner.
};

}  // namespace gloam
