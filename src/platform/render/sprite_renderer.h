// Shows a sprite at its object, and cuts other renderers to a sprite's shape.
#pragma once

#include "platform/render/renderer.h"

namespace gloam {

class SpriteRenderer : public Renderer {
public:
    enum class Mode { simple, sliced, tiled };

    Shared<Sprite> sprite;
    Color color{1, 1, 1, 1};
    bool flipX = false;
    bool flipY = false;
    Mode mode = Mode::simple;
    Vec2 size{1, 1};  // World units, when sliced or tiled.

    Rect Bounds() const override;
    // None without a sprite.
    std::optional<Rect> LocalBounds() const override;
    void Draw(Batch& batch) override;

private:
    // Every visibility test asks, through LocalBounds().
    [[gnu::always_inline]] inline Rect Area() const;
    void DrawOutline(Batch& batch, const Affine& transform) const;
    void DrawShape(Batch& batch, const Affine& transform, Color tint) const;
};

// All masks in a camera's view form one shape; a renderer opts in with its `maskSide`.
class SpriteMask : public Renderer {
public:
    Shared<Sprite> sprite;

    Rect Bounds() const override;
    void Draw(Batch& batch) override;
};

}  // namespace gloam
