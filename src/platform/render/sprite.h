// A baked picture with a pivot. Its pixels stay in the content pack until it is first drawn.
#pragma once

#include <array>
#include <memory>

#include "platform/render/bitmap.h"
#include "platform/scene/scene.h"

namespace gloam {

class Texture;

// The margins of a sprite that keep their size when it is sliced, in pixels.
struct SpriteBorder {
    float left = 0, bottom = 0, right = 0, top = 0;

    bool Any() const { return left > 0 || bottom > 0 || right > 0 || top > 0; }
};

class Sprite : public Asset {
public:
    static constexpr float kPixelsPerUnit = 128;

    Vec2 size;   // In authored pixels, whatever the resolution of the picture.
    Vec2 pivot;  // In authored pixels from the lower left corner.
    SpriteBorder border;

    static Shared<Sprite> Create(Bitmap picture, Vec2 pivot);

    void OnLoad(ByteSpan blob) override;

    // The sprite's rectangle about its pivot, in world units. Every visibility test of a sprite asks.
    Rect Bounds() const { return Rect::FromCorners(-pivot / kPixelsPerUnit, (size - pivot) / kPixelsPerUnit); }
    Bitmap Picture() const;
    Vec2i PictureSize() const { return pictureSize_; }
    // A texture of the sprite alone that repeats, for lines and meshes.
    const Texture& Repeating() const;

    // Where the atlas last put the picture, at full size and at each halving.
    struct Placement {
        const Texture* texture = nullptr;
        Vec2 uvMin, uvMax;
        int generation = -1;
        Rect inked{0, 0, 1, 1};  // The share of the picture outside which it is transparent.
    };
    mutable std::array<Placement, 5> placements;

private:
    ByteSpan packed_;
    Vec2i pictureSize_;
    Bitmap madePicture_;
    mutable std::shared_ptr<Texture> repeating_;
};

}  // namespace gloam
