// An orthographic view of the world, centred on its object and shown in a part of the screen or in a texture.
#pragma once

#include "platform/render/listed.h"
#include "platform/render/texture.h"

namespace gloam {

class Camera : public Listed<Camera> {
public:
    enum class Clear { color, nothing };  // With `nothing` each frame is drawn over the one before.

    float orthographicSize = 5;  // Half the view's height in world units.
    Rect viewport{0, 0, 1, 1};   // Fractions of the screen or the target; clipped to it.
    LayerMask cullingMask = LayerMask::All();
    Clear clear = Clear::color;
    Color backgroundColor{0.012f, 0.008f, 0.024f, 1};
    float depth = 0;  // Cameras draw from the lowest depth up; those with a target go first.
    Shared<RenderTexture> target;
    bool allowHdr = false;  // Lights add up in a finer and wider range.

    // The first enabled camera tagged "MainCamera", else the first that draws to the screen.
    static Ref<Camera> Main();

    Rect VisibleViewport() const;
    Rect PixelRect() const;
    float Aspect() const;
    Rect WorldRect() const;

    // Screen points are pixels from the lower left corner of the screen; viewport points run 0..1 over the view.
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    Vec2 WorldToViewport(Vec2 world) const;
    Vec2 ViewportToWorld(Vec2 point) const;

    // A component of the camera's object, when there is one and it is enabled.
    template <class T>
    const T* Effect() const {
        const Ref<T> component = GetComponent<T>();
        return component && component->Enabled() ? component.Get() : nullptr;
    }

    // Draws into the target at once, even while the camera is disabled.
    void Render();

private:
    // The last PixelRect() and what it was worked out from: every renderer's visibility asks for it.
    mutable Vec2i pixelsFor_{-1, -1};
    mutable Rect viewportFor_;
    mutable Rect pixelRect_;
    // The same for WorldRect(), which each renderer's visibility asks for too: it holds while the camera, the clocks
    // and the smoothing stand still. Kept without padding, to be compared as one run of bytes: the same bits give the
    // same view.
    struct ViewKey {
        std::uint64_t time = 0;
        std::uint64_t smoothing = 0;
        Vec2 place;
        Rect viewport;
        Vec2i pixels;  // of the target or the screen
        float size = 0;
        std::uint32_t state = 0;  // kKnown, and kSmoothed while the smoothing is on
    };
    static constexpr std::uint32_t kKnown = 1;
    static constexpr std::uint32_t kSmoothed = 2;
    mutable ViewKey viewKey_;
    mutable Rect worldRect_;
};

}  // namespace gloam
