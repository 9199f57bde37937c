/*
 * Works out which pixels and which part of the world a view covers, and converts points between
 * screen, viewport and world. PixelRect and WorldRect each keep their last result beside the
 * inputs it came from. Conversions between screen and world pass through the 0..1 viewport point,
 * so they depend on both rectangles.
 */
#include "platform/render/camera.h"

#include <cstring>

#include "platform/render/frame.h"
#include "platform/render/geometry.h"
#include "platform/render/screen.h"
#include "platform/render/smoothing.h"

namespace gloam {

REFLECT_ENUM(Camera::Clear, color, nothing);
REFLECT(Camera, Component) {
    FIELDS(orthographicSize, viewport, cullingMask, clear, backgroundColor, depth, target, allowHdr);
}

Ref<Camera> Camera::Main() {
    Ref<Camera> firstOnScreen;
    for (Camera* camera : All()) {
        if (camera->Owner()->HasTag("MainCamera")) return camera;
        // Cameras with a target can still win by tag, but not as this fallback. Without either
        // kind the result is null.
        if (!firstOnScreen && !camera->target) firstOnScreen = camera;
    }
    return firstOnScreen;
}

Rect Camera::VisibleViewport() const {
    return Intersection(viewport, {0, 0, 1, 1});
}

Rect Camera::PixelRect() const {
    const Vec2i size = target ? target->size : Screen::Size();
    if (size == pixelsFor_ && viewport == viewportFor_) return pixelRect_;
    const Vec2 pixels = size.ToVec2();
    const Rect visible = VisibleViewport();
    // Rounds the corners rather than the size, so viewports that share an edge also share the
    // pixel boundary there.
    pixelRect_ =
        Rect::FromCorners(RoundToCell(visible.Min() * pixels).ToVec2(), RoundToCell(visible.Max() * pixels).ToVec2());
    pixelsFor_ = size;
    viewportFor_ = viewport;
    return pixelRect_;
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    // A view without height counts as square, which avoids a division by zero.
    return pixels.height > 0 ? pixels.width / pixels.height : 1;
}

Rect Camera::WorldRect() const {
    const Smoothing* smoothing = FindSystem<Smoothing>();
    const bool smoothed = smoothing && smoothing->enabled;
    // State always carries kKnown, which the default viewKey_ lacks, so the first call can't match
    // and must compute. Anything new that affects the result has to join this key, or a stale
    // rectangle is returned.
    const ViewKey key{.time = Time::Revision(),
                      .smoothing = smoothing ? smoothing->Revision() : 0,
                      .place = Owner()->World().origin,
                      .viewport = viewport,
                      .pixels = target ? target->size : Screen::Size(),
                      .size = orthographicSize,
                      .state = kKnown | (smoothed ? kSmoothed : 0)};
    static_assert(sizeof(ViewKey) == 2 * sizeof(std::uint64_t) + 10 * sizeof(float), "a key without padding");
    // Every renderer's visibility asks, and within a frame nearly every asking finds the key the same.
    if (std::memcmp(&key, &viewKey_, sizeof key) == 0) return worldRect_;
    // Size 5 on 1600 by 900 pixels gives a view 10 units high and about 17.8 wide, around the
    // smoothed position.
    worldRect_ = Rect::FromCenter(Smoothing::World(*Owner()).origin, Vec2{Aspect(), 1} * (2 * orthographicSize));
    viewKey_ = key;
    return worldRect_;
}

Vec2 Camera::WorldToScreen(Vec2 world) const {
    return PointIn(PixelRect(), WorldToViewport(world));
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    return ViewportToWorld(FractionOf(PixelRect(), screen));
}

Vec2 Camera::WorldToViewport(Vec2 world) const {
    return FractionOf(WorldRect(), world);
}

Vec2 Camera::ViewportToWorld(Vec2 point) const {
    return PointIn(WorldRect(), point);
}

void Camera::Render() {
    SystemOf<Frame>().DrawNow(*this);
}

}  // namespace gloam
