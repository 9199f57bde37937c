// A picture in a widget: whole, sliced like a frame, tiled, or partly filled like a bar or a cooldown.
#pragma once

#include "platform/widgets/graphic.h"

namespace gloam {

class RenderTexture;
class Sprite;

class Image : public Graphic {
public:
    // `automatic` slices a sprite that has borders and fits any other inside the widget, keeping its proportions.
    enum class Mode { automatic, stretch, cover, tile };
    enum class Fill { from_left, from_right, from_bottom, from_top, clockwise, anticlockwise };

    Shared<Sprite> sprite;
    Shared<RenderTexture> texture;  // a camera's picture, shown in place of the sprite
    bool solid = false;             // with neither, fills the widget with its colour instead of showing nothing
    Mode mode = Mode::automatic;
    Fill fill = Fill::from_left;
    float fillAmount = 1;
    float borderScale = 1;  // also scales tiles
    float outset = 0;       // how far it is drawn beyond the widget, for a shadow or a glow
    bool round = false;     // cut to the ellipse inside the widget
    bool grey = false;

    void SetSprite(Shared<Sprite> value) { sprite = std::move(value); }

    uint64_t Fingerprint() override;
    float WantedWidth() override;
    float WantedHeight(float width) override;
    void Paint(Painter& painter, Rect box) override;

private:
    Vec2 NativeSize() const;
    bool IsSliced() const;
    Rect PictureArea(Rect box) const;
};

}  // namespace gloam
