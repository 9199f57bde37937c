/*
 * Draws each camera's world with its light map, masks and image effects, then lays the overlays
 * over the screen. With the window shown, Draw composes everything and presents it; otherwise it
 * just maintains the camera textures, and composes the screen's cameras if someone is watching.
 * All cameras share one batch, one light map and one pair of effect buffers, so they are drawn
 * strictly one after another.
 */
#include "platform/render/frame.h"

#include "platform/render/atlas.h"
#include "platform/render/draw_list.h"
#include "platform/render/overlay.h"
#include "platform/render/smoothing.h"
#include "platform/render/window.h"

namespace gloam {
namespace {

// How often a headless game that has drawn before lets its accumulating cameras add to their textures.
constexpr int kFramesPerAccumulation = 12;

// False sorts before true, so cameras with a target come first and the screen's cameras can show
// textures drawn in the same frame. Equal depths keep their listed order.
std::vector<Camera*> CamerasInOrder() {
    std::vector<Camera*> cameras = Camera::All();
    std::ranges::stable_sort(cameras, {},
                             [](const Camera* camera) { return std::pair(!camera->target, camera->depth); });
    return cameras;
}

}  // namespace

REGISTER_SYSTEM(Frame, SystemOrder::kRender);

void Frame::Draw() {
    if (Window::IsShown()) return Window::Present(Compose());
    KeepTargets();
    // What the screen's cameras see, while the textures are kept as an unwatched run keeps them.
    if (Window::IsWatched()) Window::Present(Compose(false));
}

// Without drawing, a texture must still end up cleared when its camera stops clearing it.
void Frame::KeepTargets() {
    for (Camera* camera : Camera::All()) {
        if (!camera->target) continue;
        if (camera->clear == Camera::Clear::color) {
            // The fill stands in for clearing and drawing. A camera that never clears builds on
            // its earlier picture instead, so it is really drawn, at frame counts 0, 12, 24 and so
            // on.
            camera->target->Fill(camera->backgroundColor);
        } else if (Window::IsOpen() && Time::FrameCount() % kFramesPerAccumulation == 0) {
            DrawCamera(*camera);
        }
    }
}

gpu::Surface& Frame::Compose(bool intoTextures) {
    Atlas::Instance().DropIfCrowded();
    statistics_ = {};
    const int callsBefore = gpu::DrawCallsSoFar();
    screen_.size = Screen::Size();
    gpu::Surface& screen = screen_.Picture().Surface();
    screen.Clear(screen.Area(), colors::kBlack);

    for (Camera* camera : CamerasInOrder()) {
        if (intoTextures || !camera->target) DrawCamera(*camera);
    }
    // View and viewport are the same rectangle, so one unit in an overlay is one pixel.
    batch_.Begin({.target = &screen, .viewport = screen.Area(), .view = screen.Area()});
    Overlay::DrawAll(batch_);
    batch_.End();

    // The light map's calls fall inside the counted span and are reported separately: 40 calls in
    // all, 12 of them for light, leave 28.
    statistics_.drawCalls = gpu::DrawCallsSoFar() - callsBefore - statistics_.lightMapDrawCalls;
    return screen;
}

void Frame::DrawNow(Camera& camera) {
    // A camera that draws to the screen is ignored here; its turn comes in Compose.
    if (camera.target && Window::IsOpen()) DrawCamera(camera);
}

void Frame::CatchUp(const RenderTexture& texture) {
    // While the window is shown, Compose draws these cameras every frame, so there is nothing to
    // catch up on.
    if (Window::IsShown()) return;
    for (Camera* camera : CamerasInOrder()) {
        if (camera->target == &texture) DrawCamera(*camera);
    }
}

void Frame::DrawCamera(Camera& camera) {
    const Rect viewport = camera.PixelRect();
    // Returns before the clear, so the target keeps what it had. A view without height would also
    // make PixelsPerUnit divide by zero.
    if (viewport.width < 1 || viewport.height < 1 || camera.orthographicSize <= 0) return;
    gpu::Surface& target = (camera.target ? *camera.target : screen_).Picture().Surface();
    if (camera.clear == Camera::Clear::color) target.Clear(viewport, camera.backgroundColor);

    std::vector<Ref<ImageEffect>> effects = camera.GetComponents<ImageEffect>();
    // Dropping disabled effects first spares the copies to and from the buffers when none remain.
    std::erase_if(effects, [](const Ref<ImageEffect>& effect) { return !effect->Enabled(); });
    DrawWorld(camera, target, viewport);
    if (!effects.empty()) ApplyEffects(effects, target, viewport);
}

void Frame::ApplyEffects(const std::vector<Ref<ImageEffect>>& effects, gpu::Surface& target, const Rect& viewport) {
    RenderTexture* source = &effectBuffers_[0];
    RenderTexture* destination = &effectBuffers_[1];
    source->size = destination->size = RoundToCell(viewport.Size());
    const Rect whole = Rect::FromCorners({}, viewport.Size());
    target.CopyTo(source->Picture().Surface(), viewport, whole);
    for (const Ref<ImageEffect>& effect : effects) {
        effect->Guarded([&] {
            effect->Apply(*source, *destination);
            // If Apply throws, the swap is not reached, and source still names the last finished
            // picture for the next effect. With two effects the first reads buffer 0 and writes 1,
            // the second reads 1 and writes 0, and buffer 0 is copied back.
            std::swap(source, destination);
        });
    }
    source->Picture().Surface().CopyTo(target, whole, viewport);
}

void Frame::DrawWorld(const Camera& camera, gpu::Surface& target, const Rect& viewport) {
    const DrawList list = DrawList::Gather(camera.WorldRect(), camera.cullingMask);
    // The light map only tints what the camera draws, so a view with nothing in it, as behind a menu, needs none.
    const gpu::Surface* light = list.renderers.empty() ? nullptr : DrawLightMap(camera);

    const ScreenOverlay* brightness = camera.Effect<ScreenOverlay>();
    batch_.Begin({&target, viewport, camera.WorldRect(), light, brightness ? brightness->Gain() : 1});
    // The mask is drawn only when some renderer in view asks for a side of it, and before all of
    // them, since they are cut by what it holds at that time.
    if (std::ranges::any_of(list.renderers, [](const Renderer* each) { return each->maskSide != MaskSide::none; })) {
        batch_.BeginMask();
        for (Renderer* mask : list.masks) DrawRenderer(*mask);
        batch_.EndMask();
    }
    for (Renderer* renderer : list.renderers) DrawRenderer(*renderer);
    batch_.End();
}

const gpu::Surface* Frame::DrawLightMap(const Camera& camera) {
    if (!lightMap_) lightMap_.emplace();
    const int callsBefore = gpu::DrawCallsSoFar();
    const gpu::Surface* light = lightMap_->Draw(camera);
    // Adds up, because several cameras can draw a light map within one frame.
    statistics_.lightMapDrawCalls += gpu::DrawCallsSoFar() - callsBefore;
    return light;
}

void Frame::DrawRenderer(Renderer& renderer) {
    // Transform, material and mask side are set anew for every renderer; otherwise it would
    // inherit those of the one drawn before it.
    batch_.SetTransform(Smoothing::World(*renderer.Owner()));
    batch_.SetMaterial(renderer.material.Get());
    batch_.SetMaskSide(renderer.maskSide);
    renderer.Guarded([&] { renderer.Draw(batch_); });
}

}  // namespace gloam
