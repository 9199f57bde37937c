/*
 * Keeps what the game asks of the window in the one settings object that Window holds, so a
 * setting changed while no window is shown is still there when one opens. A system registered here
 * fills those settings at the start of an App, opens the window when the run wants one, and
 * follows its resizing at the start of a frame. Pictures take another path: the context is opened
 * on demand, Frame composes the picture, and the pixels are read back and made opaque.
 */
#include "platform/render/screen.h"

#include "platform/common/files.h"
#include "platform/render/frame.h"
#include "platform/render/geometry.h"
#include "platform/render/window.h"
#include "platform/scene/app.h"

#include <future>

namespace gloam {
namespace {

constexpr int kSmallestSide = 16;
constexpr int kLargestSide = 8192;
constexpr auto kMeanwhileInterval = std::chrono::milliseconds(10);

class WindowSystem : public System {
public:
    WindowSystem() {
        const AppOptions& options = App::Options();
        // Assigning the whole object also returns the title, cursor mode and frame cap to their
        // defaults, so nothing chosen under an earlier App carries over. It must come before
        // Window::Open(), which reads these settings to pick the video driver and the size.
        Window::Settings() = {.headless = options.headless, .watched = options.window, .size = options.screenSize};
        if ((!options.headless || options.window) && !Window::Open()) throw std::runtime_error(Window::Failure());
    }
    // A context without a window stays for the next App of the process, along with all that was sent to it.
    ~WindowSystem() override {
        if (Window::IsShown() || Window::IsWatched()) Window::Close();
    }

    void BeginFrame() override { Window::FollowResize(); }
};

template <class T>
void Change(T WindowSettings::*setting, T value) {
    // The new value is stored before ApplySettings() reads it. An equal value stops here, since
    // applying goes through title, size, vertical sync and cursor all together.
    if (std::exchange(Window::Settings().*setting, value) != value) Window::ApplySettings();
}

// The picture as the screen shows it, which has no transparency.
Bitmap Opaque(Bitmap picture) {
    for (Pixel& pixel : picture.Pixels()) pixel.a = 255;
    return picture;
}

// Runs `work` on another thread, and `meanwhile` on this one until it is done.
void Beside(const std::function<void()>& work, const std::function<void()>& meanwhile) {
    // The async policy is needed: a deferred task would never report ready, and the loop would not
    // end. Should `meanwhile` throw, the future's destructor still waits for `work`, so what
    // `work` refers to outlives it.
    std::future<void> done = std::async(std::launch::async, work);
    while (done.wait_for(kMeanwhileInterval) != std::future_status::ready) meanwhile();
    // Throws again on this thread whatever `work` threw, which is how a failed write reaches the
    // catch in SaveScreenshot().
    done.get();
}

}  // namespace

REGISTER_SYSTEM(WindowSystem, SystemOrder::kWindow);

Vec2i Screen::Size() {
    return Window::PictureSize();
}

Vec2i Screen::DisplaySize() {
    return Window::DisplaySize().value_or(App::Options().screenSize);
}

bool Screen::IsFullScreen() {
    return Window::Settings().fullScreen;
}

void Screen::SetResolution(int width, int height, bool fullScreen) {
    WindowSettings& settings = Window::Settings();
    // A request for 0 x 10000 becomes 16 x 8192. For a shown window, applying may then write a
    // still smaller size back here, to fit the display.
    settings.size = {Clamp(width, kSmallestSide, kLargestSide), Clamp(height, kSmallestSide, kLargestSide)};
    settings.fullScreen = fullScreen;
    // The full screen of a headless run is the one that it was started with.
    if (settings.headless && fullScreen) settings.size = App::Options().screenSize;
    Window::ApplySettings();
}

void Screen::SetFullScreen(bool fullScreen) {
    Change(&WindowSettings::fullScreen, fullScreen);
}

bool Screen::VerticalSync() {
    return Window::Settings().verticalSync;
}

void Screen::SetVerticalSync(bool on) {
    Change(&WindowSettings::verticalSync, on);
}

int Screen::FrameCap() {
    return Window::Settings().frameCap;
}

void Screen::SetFrameCap(int framesPerSecond) {
    // A negative cap becomes 0, which means none. Nothing has to be applied, because the cap is
    // read anew after each presented picture.
    Window::Settings().frameCap = std::max(framesPerSecond, 0);
}

Screen::CursorMode Screen::Cursor() {
    return Window::Settings().cursor;
}

void Screen::SetCursor(CursorMode mode) {
    Change(&WindowSettings::cursor, mode);
}

void Screen::SetCursorPicture(const Bitmap& picture, Vec2i hotSpot) {
    Window::SetCursorPicture(picture, hotSpot);
}

void Screen::SetTitle(const std::string& title) {
    Change(&WindowSettings::title, title);
}

Vec2i Screen::WindowSize() {
    return Window::Size();
}

Vec2 Screen::FromWindow(Vec2 point) {
    // The picture is centred, with bars where the shapes differ. At one pixel per unit, a 1000 x
    // 1000 window holds a 1000 x 800 picture from y 100 to 900, so the window point (500, 200)
    // becomes (500, 700).
    const Rect picture = Window::PictureArea(WindowSize());
    const float scale = static_cast<float>(Width()) / picture.width;
    return Vec2{point.x - picture.x, picture.Max().y - point.y} * scale;
}

Vec2 Screen::ToWindow(Vec2 point) {
    // The inverse of FromWindow(): (500, 700) in the same window gives 900 - 700 = 200 for y.
    // Neither of the two clamps, so points on the bars map to places outside the picture.
    const Rect picture = Window::PictureArea(WindowSize());
    const float scale = picture.width / static_cast<float>(Width());
    return {picture.x + point.x * scale, picture.Max().y - point.y * scale};
}

Bitmap Screen::Capture() {
    if (!Window::Open()) return {};
    return Opaque(SystemOf<Frame>().Compose().Read());
}

bool Screen::SaveScreenshot(const std::string& pngFile, const std::function<void()>& meanwhile) {
    const auto between = [&] {
        // Calling an empty std::function would throw.
        if (meanwhile) meanwhile();
    };
    try {
        if (!Window::Open()) throw std::runtime_error(Window::Failure());
        between();
        gpu::Surface& screen = SystemOf<Frame>().Compose();
        between();
        const Bitmap picture = Opaque(screen.Read());
        // Encoding and writing use only the finished bitmap and the file name, so they can run on
        // another thread. Composing and reading stay on this one, where the graphics context is
        // current.
        const auto save = [&] { files::Write(pngFile, picture.ToPng()); };
        meanwhile ? Beside(save, meanwhile) : save();
        return true;
    } catch (const std::runtime_error& failure) {
        Log::Error("No screenshot was saved: {0}", failure.what());
        return false;
    }
}

Screen::Statistics Screen::LastFrame() {
    return SystemOf<Frame>().LastStatistics();
}

}  // namespace gloam
