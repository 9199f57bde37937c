// The SDL window and its GL context. Game code goes through Screen.
#pragma once

#include <optional>
#include <string>

#include "platform/render/gpu.h"
#include "platform/render/screen.h"

namespace gloam {

struct WindowSettings {
    bool headless = true;
    std::string title = "GloamDelvers";
    Vec2i size{1280, 720};
    bool fullScreen = false;
    bool verticalSync = true;
    int frameCap = 0;
    Screen::CursorMode cursor = Screen::CursorMode::visible;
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
    static const std::string& Failure();  // Why it did not open.

    static Vec2i Size();
    static std::optional<Vec2i> DisplaySize();
    // The size of the game's picture: that of the settings, but never taller than the narrowest shape that the screens
    // are laid out for. A window taller than that shows the picture between bars.
    static Vec2i PictureSize();
    // Where a picture of the game's size lies in an area of this size: as large as fits, in the middle.
    static Rect PictureArea(Vec2i within);

    // Takes over a size that the player gave the window.
    static void FollowResize();
    static void Present(gpu::Surface& picture);
};

}  // namespace gloam
