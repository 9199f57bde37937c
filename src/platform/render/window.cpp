#include "platform/render/window.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <utility>

namespace gloam {
namespace {

constexpr Vec2i kSmallestWindow{640, 360};
// Width to height. The narrowest resolution offered, 1280 x 1024, has it.
constexpr Vec2i kNarrowestShape{5, 4};
constexpr int kFallbackFrameCap = 60;  // Where the display will not pace us.

SDL_Window* window = nullptr;
SDL_Cursor* cursor = nullptr;
SDL_GLContext context = nullptr;
std::string failure;
Vec2i lastWindowSize;
WindowFrame lastFrame;
WindowFrame knownFrame;
bool displayPaces = false;
// The settings, made before any code runs so that asking for them tests nothing: the picture's size asks, for every
// renderer whose visibility is asked.
constinit WindowSettings chosen;

bool CreateWindowAndContext() {
    const bool offscreen = Window::Settings().headless && !Window::Settings().watched;
    if (offscreen) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    if (!offscreen && (driver == "offscreen" || driver == "dummy")) return SDL_SetError("there is no display") == 0;

    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    for (SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE}) SDL_GL_SetAttribute(channel, 8);

    const Vec2i size = Window::Settings().size;
    const Uint32 flags = offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    window = SDL_CreateWindow(Window::Settings().title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, size.x,
                              size.y, SDL_WINDOW_OPENGL | flags);
    if (!window) return false;
    SDL_SetWindowMinimumSize(window, kSmallestWindow.x, kSmallestWindow.y);
    context = SDL_GL_CreateContext(window);
    return context != nullptr;
}

// The part of the window's display that panels and docks leave free.
std::optional<WindowPlace> UsableArea() {
    const int display = SDL_GetWindowDisplayIndex(window);
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 && SDL_GetDisplayBounds(display, &area) != 0) return {};
    if (area.w <= 0 || area.h <= 0) return {};
    return WindowPlace{{area.x, area.y}, {area.w, area.h}};
}

// What the window manager draws around the window: nothing without one, and unknown until it has framed the window.
// In full screen, and for a moment after it, it reads as nothing; a window manager that framed the window once frames
// it again, so that frame stands for it meanwhile.
WindowFrame Frame() {
    WindowFrame frame;
    if (SDL_GetWindowBordersSize(window, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0) frame = {};
    if (frame != WindowFrame{}) knownFrame = frame;
    return knownFrame;
}

// A window manager covers the display itself and gives the window its place back afterwards. Without one nobody else
// would do this.
void CoverDisplay() {
    if ((SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0 || Frame() != WindowFrame{}) return;
    SDL_Rect display{};
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) != 0) return;
    SDL_SetWindowSize(window, display.w, display.h);
    SDL_SetWindowPosition(window, display.x, display.y);
}

// A window larger than its display would show only part of the picture, so it gets no more than there is room for.
void PlaceWindow(WindowSettings& settings) {
    const std::optional<WindowPlace> usable = UsableArea();
    if (!usable) return;
    const WindowPlace place = Window::FitInto(settings.size, *usable, Frame());
    settings.size = place.size;
    if (Window::Size() == place.size) return;
    SDL_SetWindowSize(window, place.size.x, place.size.y);
    SDL_SetWindowPosition(window, place.corner.x, place.corner.y);
}

void ApplySize(WindowSettings& settings) {
    if (settings.fullScreen) CoverDisplay();
    SDL_SetWindowFullscreen(window, settings.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!settings.fullScreen) PlaceWindow(settings);
    lastWindowSize = Window::Size();
    lastFrame = Frame();
}

int FrameCap() {
    if (!Window::Settings().verticalSync) return Window::Settings().frameCap;
    const bool minimised = (SDL_GetWindowFlags(window) & SDL_WINDOW_MINIMIZED) != 0;
    return displayPaces && !minimised ? 0 : kFallbackFrameCap;
}

void WaitForNextFrame() {
    using Clock = std::chrono::steady_clock;
    static Clock::time_point due;
    const int cap = FrameCap();
    if (cap <= 0) return;
    due = std::max(due + std::chrono::nanoseconds(std::chrono::seconds(1)) / cap, Clock::now());
    std::this_thread::sleep_until(due);
}

// SDL wants the rows from the top down and the colours not premultiplied.
SDL_Cursor* MakeCursor(const Bitmap& picture, Vec2i hotSpot) {
    const Vec2i size = picture.Size();
    std::vector<Pixel> pixels;
    for (int y = size.y - 1; y >= 0; --y) {
        for (int x = 0; x < size.x; ++x) {
            const Pixel p = picture.At(x, y);
            const auto straight = [&](int channel) { return static_cast<uint8_t>(p.a ? channel * 255 / p.a : 0); };
            pixels.push_back({straight(p.r), straight(p.g), straight(p.b), p.a});
        }
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), size.x, size.y, 32, size.x * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Cursor* made = SDL_CreateColorCursor(surface, hotSpot.x, hotSpot.y);
    SDL_FreeSurface(surface);
    return made;
}

}  // namespace

WindowSettings& Window::Settings() {
    return chosen;
}

void Window::ApplySettings() {
    if (!IsShown()) return;
    WindowSettings& settings = Settings();
    SDL_SetWindowTitle(window, settings.title.c_str());
    ApplySize(settings);
    displayPaces = SDL_GL_SetSwapInterval(settings.verticalSync ? 1 : 0) == 0;
    SDL_ShowCursor(settings.cursor == Screen::CursorMode::visible ? SDL_ENABLE : SDL_DISABLE);
    SDL_SetWindowMouseGrab(window, settings.cursor == Screen::CursorMode::locked ? SDL_TRUE : SDL_FALSE);
}

void Window::SetCursorPicture(const Bitmap& picture, Vec2i hotSpot) {
    if (!IsShown()) return;
    SDL_Cursor* previous = std::exchange(cursor, picture.Empty() ? nullptr : MakeCursor(picture, hotSpot));
    SDL_SetCursor(cursor ? cursor : SDL_GetDefaultCursor());
    if (previous) SDL_FreeCursor(previous);
}

bool Window::Open() {
    if (IsOpen() || !failure.empty()) return IsOpen();
    if (!CreateWindowAndContext()) {
        failure = std::string("The game needs a display with OpenGL ES 3.0 and could not get one: ") + SDL_GetError();
        Close();
        return false;
    }
    ApplySettings();
    return true;
}

void Window::Close() {
    if (cursor) SDL_FreeCursor(std::exchange(cursor, nullptr));
    if (context) SDL_GL_DeleteContext(std::exchange(context, nullptr));
    if (window) SDL_DestroyWindow(std::exchange(window, nullptr));
    knownFrame = lastFrame = {};
}

bool Window::IsOpen() {
    return context != nullptr;
}

bool Window::IsShown() {
    return IsOpen() && !Settings().headless;
}

bool Window::IsWatched() {
    return IsOpen() && Settings().headless && Settings().watched;
}

const std::string& Window::Failure() {
    return failure;
}

Vec2i Window::Size() {
    Vec2i size = Settings().size;
    if (IsShown()) SDL_GetWindowSize(window, &size.x, &size.y);
    return size;
}

std::optional<Vec2i> Window::DisplaySize() {
    SDL_DisplayMode mode{};
    if (!IsShown() || SDL_GetDesktopDisplayMode(SDL_GetWindowDisplayIndex(window), &mode) != 0) return std::nullopt;
    return Vec2i{mode.w, mode.h};
}

Vec2i Window::PictureSize() {
    const WindowSettings& settings = Settings();
    Vec2i drawable = settings.size;
    if (context && !settings.headless) SDL_GL_GetDrawableSize(window, &drawable.x, &drawable.y);
    // Every camera's view asks for it, once for each renderer whose visibility is asked; it seldom changes.
    static struct {
        Vec2i size{-1, -1};
        Vec2i drawable;
        bool fullScreen = false;
        Vec2i picture;
    } last;
    if (drawable != last.drawable || settings.size != last.size || settings.fullScreen != last.fullScreen) {
        last = {settings.size, drawable, settings.fullScreen, PictureFor(settings, drawable)};
    }
    return last.picture;
}

Vec2i Window::PictureFor(const WindowSettings& settings, Vec2i drawable) {
    if (drawable.x <= 0 || drawable.y <= 0) drawable = settings.size;
    Vec2i size = drawable;
    if (settings.fullScreen) {
        size.y = std::min(settings.size.y, drawable.y);
        size.x = size.y * drawable.x / drawable.y;
    }
    size.x = std::max(size.x, 1);
    size.y = std::max(std::min(size.y, size.x * kNarrowestShape.y / kNarrowestShape.x), 1);
    return size;
}

WindowPlace Window::FitInto(Vec2i wanted, WindowPlace usable, WindowFrame frame) {
    const Vec2i room{std::max(usable.size.x - frame.left - frame.right, 1),
                     std::max(usable.size.y - frame.top - frame.bottom, 1)};
    const auto side = [](int want, int smallest, int free) { return std::clamp(want, std::min(smallest, free), free); };
    const Vec2i size{side(wanted.x, kSmallestWindow.x, room.x), side(wanted.y, kSmallestWindow.y, room.y)};
    return {{usable.corner.x + frame.left + (room.x - size.x) / 2, usable.corner.y + frame.top + (room.y - size.y) / 2},
            size};
}

Rect Window::PictureArea(Vec2i within) {
    const Vec2 room = within.ToVec2();
    const Vec2 picture = PictureSize().ToVec2();
    const Vec2 fitted = picture * std::min(room.x / picture.x, room.y / picture.y);
    return Rect::FromCorners((room - fitted) / 2.0f, (room + fitted) / 2.0f);
}

void Window::FollowResize() {
    if (!IsShown() || (Size() == lastWindowSize && Frame() == lastFrame)) return;
    lastWindowSize = Size();
    lastFrame = Frame();
    if (Settings().fullScreen) return;
    Settings().size = lastWindowSize;
    // The window manager may give it a size that does not fit, as one that leaves full screen before the window's
    // frame was known gives back the display's.
    PlaceWindow(Settings());
    lastWindowSize = Size();
}

void Window::Present(gpu::Surface& picture) {
    Vec2i pixels;
    SDL_GL_GetDrawableSize(window, &pixels.x, &pixels.y);
    picture.CopyToWindow(PictureArea(pixels));
    SDL_GL_SwapWindow(window);
    WaitForNextFrame();
}

}  // namespace gloam
