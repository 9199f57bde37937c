// What widgets draw with: the batch, together with the fading, shading and clipping of the widgets above.
#pragma once

#include "platform/render/batch.h"

namespace gloam {

class Typeface;

class Painter {
public:
    static constexpr float kInWorld = 0;

    struct State {
        Color tint;
        float grey = 0;
        Vec2 nudge;
        Rect visible;
        int clips = 0;
    };

    // Undoes every change of state that is made while it lives.
    class Scope {
    public:
        explicit Scope(Painter& painter) : painter_(painter), saved_(painter.state_) {}
        Scope(const Scope&) = delete;
        ~Scope();

    private:
        Painter& painter_;
        State saved_;
    };

    // Everything is drawn `drift` away from where its object stands.
    Painter(Batch& batch, float canvasScale, Vec2 drift = {});

    void Fade(float alpha) { state_.tint.a *= Clamp01(alpha); }
    void Darken(float brightness) { state_.tint = (state_.tint * brightness).WithAlpha(state_.tint.a); }
    void Drain(float grey);
    void Nudge(Vec2 units) { state_.nudge += units; }
    void Clip(Rect box);
    bool IsInvisible() const { return state_.tint.a <= 0; }

    // Goes to a widget's own space; false when its box is out of sight.
    bool MoveTo(const Affine& world, Rect box);
    bool Sees(Rect box) const;
    // Screen pixels to a unit of the current widget.
    float PixelScale() const { return pixelScale_; }
    float CanvasScale() const { return canvasScale_; }

    Batch& Target() { return batch_; }
    Color Tinted(Color color) const { return color * state_.tint; }
    // Sliced if the sprite has borders.
    void Frame(const Sprite& sprite, Rect box, Color color, float borderScale = 1);
    // A crisp glyph is drawn for its very pixels; any other may be scaled and turned freely.
    void Glyph(const Typeface& face, uint32_t glyph, Vec2 pen, float size, float swell, Color color, bool crisp);

private:
    void ApplyLook();

    Batch& batch_;
    float canvasScale_;
    Vec2 drift_;
    State state_;
    Affine transform_;
    float pixelScale_ = 1;
};

}  // namespace gloam
