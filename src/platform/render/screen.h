// The window and its settings. Without a window the settings are only remembered, and pictures are drawn on demand.
#pragma once

#include <functional>
#include <string>

#include "platform/render/bitmap.h"

namespace gloam {

class Screen {
public:
    enum class CursorMode { visible, hidden, locked };  // A locked cursor is hidden and kept inside the window.

    // The size of the picture that the game draws, in pixels.
    static Vec2i Size();
    static int Width() { return Size().x; }
    static int Height() { return Size().y; }
    static Vec2i DisplaySize();
    static bool IsFullScreen();
    // In full screen the picture is scaled to the display, from no more pixels than it has. A window gets no more than
    // the display has room for, and follows when the player or the window manager resizes it.
    static void SetResolution(int width, int height, bool fullScreen);
    static void SetFullScreen(bool fullScreen);

    static bool VerticalSync();
    static void SetVerticalSync(bool on);
    static int FrameCap();  // Frames a second, 0 for none; it applies while vertical sync is off.
    static void SetFrameCap(int framesPerSecond);

    static CursorMode Cursor();
    static void SetCursor(CursorMode mode);
    // The hot spot counts from the picture's upper left corner. An empty picture brings the system's cursor back.
    static void SetCursorPicture(const Bitmap& picture, Vec2i hotSpot);
    static void SetTitle(const std::string& title);

    // Between window coordinates (as in device events: y down) and screen pixels (y up).
    static Vec2 FromWindow(Vec2 point);
    static Vec2 ToWindow(Vec2 point);
    static Vec2i WindowSize();

    // Draws the present state of the game. Empty when there is no graphics device.
    static Bitmap Capture();
    // Logs an error and gives false when the picture cannot be drawn or written. With `meanwhile`, whatever must not
    // wait for the picture (the network) is called between the slow steps and, while the PNG is encoded and written on
    // another thread, every few milliseconds; the file is the same, and it is whole when this returns.
    static bool SaveScreenshot(const std::string& pngFile, const std::function<void()>& meanwhile = {});

    // Draw calls of the last frame drawn.
    struct Statistics {
        int drawCalls = 0;
        int lightMapDrawCalls = 0;
    };
    static Statistics LastFrame();
};

}  // namespace gloam
