// The SDL window and its GL context. Game code goes through Screen.
#pragma once

#include <optional>
#include <string>

#include "platform/render/gpu.h"
#include "platform/render/screen.h"

namespace gloam {

struct WindowSettings {
    bool headless = true;
    // A headless run that shows its picture in a window on the display as well, to be watched. The picture keeps the
    // headless size and the game's window settings move nothing, so that the run is the one it would be unwatched.
    bool watched = false;
    std::string title = "GloamDelvers";
    Vec2i size{1280, 720};
    bool fullScreen = false;
    bool verticalSync = true;
    int frameCap = 0;
    Screen::CursorMode cursor = Screen::CursorMode::visible;
};

// A place on the displays in the system's window coordinates, which are points rather than pixels on some displays.
struct WindowPlace {
    Vec2i corner;
    Vec2i size;
    friend bool operator==(const WindowPlace&, const WindowPlace&) = default;
};

// What the window manager draws around a window.
struct WindowFrame {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    friend bool operator==(const WindowFrame&, const WindowFrame&) = default;
};

class Window {
public:
    static WindowSettings& Settings();
    static void ApplySettings();
    static void SetCursorPicture(const Bitmap& picture, Vec2i hotSpot);

    // Opens it at the first call: on the display, or out of sight when the game runs headless.
    static bool Open();
    static void Close();
    static bool IsOpen();
    static bool IsShown();
    static bool IsWatched();
    static const std::string& Failure();  // Why it did not open.

    static Vec2i Size();
    static std::optional<Vec2i> DisplaySize();
    // The size of the game's picture, from the window as it really is (PictureFor).
    static Vec2i PictureSize();
    // The picture for a window whose drawable area has this size. A window is drawn pixel for pixel. In full screen the
    // picture takes the display's shape and keeps the height of the settings, which may draw fewer pixels than the
    // display has but never more. Either way it is never taller than the narrowest shape that the screens are laid out
    // for: a window taller than that shows the picture between bars.
    static Vec2i PictureFor(const WindowSettings& settings, Vec2i drawable);
    // Where a window of the wanted inner size goes on a display's usable area: made smaller where it and its frame
    // would not fit, and in the middle.
    static WindowPlace FitInto(Vec2i wanted, WindowPlace usable, WindowFrame frame);
    // Where a picture of the game's size lies in an area of this size: as large as fits, in the middle.
    static Rect PictureArea(Vec2i within);

    // Takes over a size that the player or the window manager gave the window.
    static void FollowResize();
    static void Present(gpu::Surface& picture);
};

}  // namespace gloam
