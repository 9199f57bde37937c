// The keyboard, the mouse, the touch screen and the pads as they stand in this frame, below any action mapping.
// Positions are screen pixels from the bottom left corner. A press shorter than a frame goes down and up in it.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "platform/common/vec.h"
#include "platform/input/controls.h"

namespace gloam {

struct Touch {
    enum class Phase { began, moved, stationary, ended };

    int finger = 0;  // the lowest number that was free when it came down
    Phase phase = Phase::began;
    Vec2 position;
    Vec2 delta;  // movement in this frame
};

// Names a pad while it stays plugged in; never reused.
using PadId = int;
constexpr PadId kNoPad = -1;

class Input {
public:
    static bool IsHeld(Key key);
    static bool WentDown(Key key);
    static bool WentUp(Key key);
    // Went down, or repeated because it is being held: for text editing.
    static bool WasTyped(Key key);
    // Any key, mouse button or pad button.
    static bool AnyWentDown();

    static bool IsHeld(MouseButton button);
    static bool WentDown(MouseButton button);
    static bool WentUp(MouseButton button);
    static Vec2 MousePosition();
    // Movement in this frame; also reported while the cursor is locked.
    static Vec2 MouseDelta();
    // Notches turned in this frame, positive away from the player.
    static float MouseWheel();

    // In the order they came down. A touch is listed as `began` and as `ended` in one frame each, never the same one.
    static std::span<const Touch> Touches();
    static bool HasTouchScreen();

    static std::vector<PadId> Pads();
    static bool IsHeld(PadId pad, PadControl control);
    static bool WentDown(PadId pad, PadControl control);
    static bool WentUp(PadId pad, PadControl control);
    // 0 to 1, past the dead zone.
    static float Value(PadId pad, PadControl control);

    static DeviceType LastUsedDevice();

    // UTF-8 text typed in this frame.
    static const std::string& TypedText();
    // While a text field has the keyboard, keys raise no actions.
    static void SetTextEntry(bool active);
    static bool IsTextEntry();
    static std::string Clipboard();
    static void SetClipboard(const std::string& text);
};

}  // namespace gloam
