/*
 * Connects SDL to the Devices state. After Open has started the SDL subsystems, Poll drains the
 * event queue through Translate, which posts keyboard, mouse, touch and window events and hands
 * the rest to TranslatePadEvent. The table pads_ leads from SDL's instance ids to the PadIds used
 * elsewhere: pad events are translated through it on the way in, and rumble looks up its target
 * there on the way out. While open_ is false, nothing is polled and no vibrator is sought.
 */
#include "platform/input/hardware.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <optional>

#include "platform/common/log.h"
#include "platform/input/devices.h"
#include "platform/render/screen.h"

namespace gloam {
namespace {

constexpr std::pair<int, MouseButton> kMouseButtons[] = {
    {SDL_BUTTON_LEFT, MouseButton::left},     {SDL_BUTTON_RIGHT, MouseButton::right},
    {SDL_BUTTON_MIDDLE, MouseButton::middle}, {SDL_BUTTON_X1, MouseButton::back},
    {SDL_BUTTON_X2, MouseButton::forward},
};

constexpr std::pair<int, PadControl> kPadButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, PadControl::a},
    {SDL_CONTROLLER_BUTTON_B, PadControl::b},
    {SDL_CONTROLLER_BUTTON_X, PadControl::x},
    {SDL_CONTROLLER_BUTTON_Y, PadControl::y},
    {SDL_CONTROLLER_BUTTON_BACK, PadControl::select},
    {SDL_CONTROLLER_BUTTON_START, PadControl::start},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, PadControl::leftStickClick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, PadControl::rightStickClick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, PadControl::leftShoulder},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, PadControl::rightShoulder},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, PadControl::dpadUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, PadControl::dpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadControl::dpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, PadControl::dpadRight},
};

// Searches the table by SDL code. A code that is not listed gives nullopt, and the callers then
// drop the event.
template <class Control, std::size_t count>
std::optional<Control> Lookup(const std::pair<int, Control> (&table)[count], int code) {
    const auto* found = std::ranges::find(table, code, &std::pair<int, Control>::first);
    return found == std::end(table) ? std::nullopt : std::optional(found->second);
}

void Post(DeviceEvent event) {
    Devices::Get().Post(std::move(event));
}

// Drops fractions of a millisecond, so 0.0004 seconds gives 0. The argument must not be negative,
// because converting a negative float to an unsigned type is undefined.
Uint32 Milliseconds(float seconds) {
    return static_cast<Uint32>(seconds * 1000);
}

void PostMouseMotion(const SDL_MouseMotionEvent& motion) {
    const auto onScreen = [](int x, int y) {
        return Screen::FromWindow({static_cast<float>(x), static_cast<float>(y)});
    };
    // The motion is a distance, but FromWindow converts points. Subtracting the converted origin
    // cancels any fixed offset of the conversion, so a motion of (0, 0) gives a delta of zero.
    Post(device_event::MouseMoved{onScreen(motion.x, motion.y), onScreen(motion.xrel, motion.yrel) - onScreen(0, 0)});
}

void PostFinger(const SDL_TouchFingerEvent& finger, Touch::Phase phase) {
    if (SDL_GetTouchDeviceType(finger.touchId) != SDL_TOUCH_DEVICE_DIRECT) return;  // a touch pad is a mouse
    const Vec2i window = Screen::WindowSize();
    // SDL reports a finger as a fraction of the window, so 0.5 across a window 800 wide becomes
    // 400 before it is converted to the screen.
    const Vec2 inWindow{finger.x * static_cast<float>(window.x), finger.y * static_cast<float>(window.y)};
    Post(device_event::FingerChanged{finger.fingerId, phase, Screen::FromWindow(inWindow)});
}

void PostPadAxis(PadId pad, const SDL_ControllerAxisEvent& axis) {
    // SDL's range is lopsided, -32768 to 32767. Dividing by 32767 makes one end exactly 1 and the
    // other slightly less than -1, which the max cuts back to -1.
    const float value = std::max(static_cast<float>(axis.value) / SDL_JOYSTICK_AXIS_MAX, -1.0f);
    Devices& devices = Devices::Get();
    switch (axis.axis) {
        case SDL_CONTROLLER_AXIS_LEFTX: return devices.PostAxis(pad, PadControl::leftStickLeft, value);
        // SDL counts a stick pulled down as positive, so y changes its sign to make up positive.
        // The control handed over is then the one on the negative side of either axis: left for x,
        // down for y.
        case SDL_CONTROLLER_AXIS_LEFTY: return devices.PostAxis(pad, PadControl::leftStickDown, -value);
        case SDL_CONTROLLER_AXIS_RIGHTX: return devices.PostAxis(pad, PadControl::rightStickLeft, value);
        case SDL_CONTROLLER_AXIS_RIGHTY: return devices.PostAxis(pad, PadControl::rightStickDown, -value);
        // A trigger moves one way from its rest position, so it is posted as a single control and
        // not as an axis with two sides.
        case SDL_CONTROLLER_AXIS_TRIGGERLEFT:
            return Post(device_event::PadControlMoved{pad, PadControl::leftTrigger, value});
        case SDL_CONTROLLER_AXIS_TRIGGERRIGHT:
            return Post(device_event::PadControlMoved{pad, PadControl::rightTrigger, value});
        default: return;
    }
}

// A handheld's own vibrator is the haptic device that belongs to no pad.
SDL_Haptic* OpenVibrator() {
    for (int index = 0; index < SDL_NumHaptics(); ++index) {
        // SDL_HapticName can return null, and a string_view must not be built from that.
        const std::string_view name = SDL_HapticName(index) ? SDL_HapticName(index) : "";
        if (name.find("vibra") == name.npos && name.find("VIBRA") == name.npos) continue;
        SDL_Haptic* haptic = SDL_HapticOpen(index);
        // SDL_HapticRumblePlay works only on a device prepared by SDL_HapticRumbleInit, so the
        // search goes on when that fails.
        if (haptic && SDL_HapticRumbleInit(haptic) == 0) return haptic;
    }
    return nullptr;
}

}  // namespace

Hardware& Hardware::Get() {
    static Hardware hardware;
    return hardware;
}

void Hardware::Open() {
    // These two hints keep SDL from making mouse events out of touches and touches out of mouse
    // events. Otherwise one finger could be counted on both devices.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // With labels off, SDL reports the face buttons by position: the bottom one is A whatever is
    // printed on it.
    SDL_SetHint(SDL_HINT_GAMECONTROLLER_USE_BUTTON_LABELS, "0");
    // The event subsystem alone decides open_. If gamepads or haptics fail to start, the other
    // devices stay in use.
    open_ = SDL_InitSubSystem(SDL_INIT_EVENTS) == 0;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Warning("Gamepads are unavailable: {0}", SDL_GetError());
    SDL_InitSubSystem(SDL_INIT_HAPTIC);
}

void Hardware::Poll() {
    for (SDL_Event event; open_ && SDL_PollEvent(&event);) Translate(event);
}

void Hardware::Translate(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The cast relies on Key having the values of SDL's scancodes, which name a key by its
            // place and not by the letter it types. A held key sends SDL_KEYDOWN repeatedly, and
            // each repeat is posted as down again.
            return Post(
                device_event::KeyChanged{static_cast<Key>(event.key.keysym.scancode), event.type == SDL_KEYDOWN});
        case SDL_TEXTINPUT: return Post(device_event::TextTyped{event.text.text});
        case SDL_MOUSEMOTION: return PostMouseMotion(event.motion);
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (const auto button = Lookup(kMouseButtons, event.button.button)) {
                Post(device_event::MouseButtonChanged{*button, event.type == SDL_MOUSEBUTTONDOWN});
            }
            return;
        case SDL_MOUSEWHEEL: return Post(device_event::WheelTurned{event.wheel.preciseY});
        case SDL_FINGERDOWN: return PostFinger(event.tfinger, Touch::Phase::began);
        case SDL_FINGERMOTION: return PostFinger(event.tfinger, Touch::Phase::moved);
        case SDL_FINGERUP: return PostFinger(event.tfinger, Touch::Phase::ended);
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Post(device_event::FocusChanged{true});
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Post(device_event::FocusChanged{false});
            return;
        case SDL_QUIT: return Post(device_event::WindowClosed{});
        default: return TranslatePadEvent(event);
    }
}

void Hardware::TranslatePadEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED: return PlugPad(event.cdevice.which);
        case SDL_CONTROLLERDEVICEREMOVED: return UnplugPad(event.cdevice.which);
        case SDL_CONTROLLERAXISMOTION: return PostPadAxis(PadOf(event.caxis.which), event.caxis);
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (const auto control = Lookup(kPadButtons, event.cbutton.button)) {
                const float value = event.type == SDL_CONTROLLERBUTTONDOWN ? 1 : 0;
                Post(device_event::PadControlMoved{PadOf(event.cbutton.which), *control, value});
            }
            return;
        default: return;
    }
}

// This event carries a device index, which can shift as pads come and go, while the later ones
// carry the instance id. The index is therefore exchanged for the id before the table is used. A
// pad that is already listed is neither opened nor announced a second time.
void Hardware::PlugPad(int deviceIndex) {
    const int instance = SDL_JoystickGetDeviceInstanceID(deviceIndex);
    if (pads_.contains(instance) || !SDL_GameControllerOpen(deviceIndex)) return;
    pads_[instance] = Devices::Get().NewPadId();
    Post(device_event::PadPlugged{pads_[instance], true});
}

// The event has to be posted before the entry is erased, since PadOf needs the entry to find the
// id. The count returned by erase then limits closing to pads that PlugPad had opened.
void Hardware::UnplugPad(int instance) {
    Post(device_event::PadPlugged{PadOf(instance), false});
    if (pads_.erase(instance) > 0) SDL_GameControllerClose(SDL_GameControllerFromInstanceID(instance));
}

PadId Hardware::PadOf(int instance) const {
    return pads_.contains(instance) ? pads_.at(instance) : kNoPad;
}

// A laptop's touch pad is a touch device too, but not a direct one.
bool Hardware::HasTouchScreen() const {
    for (int index = 0; open_ && index < SDL_GetNumTouchDevices(); ++index) {
        if (SDL_GetTouchDeviceType(SDL_GetTouchDevice(index)) == SDL_TOUCH_DEVICE_DIRECT) return true;
    }
    return false;
}

void Hardware::Rumble(PadId pad, Vibration vibration) {
    // Intensity must be within 0 to 1, where 1 becomes the full 65535; more than that would not
    // fit into 16 bits.
    const auto strength = static_cast<Uint16>(vibration.intensity * SDL_MAX_UINT16);
    // The table is keyed by instance, so the pad is found by walking through it. An id that is not
    // listed shakes nothing.
    for (const auto& [instance, id] : pads_) {
        if (id != pad) continue;
        // To SDL a duration of zero means for ever.
        const Uint32 duration = std::max(Milliseconds(vibration.seconds), Uint32{1});
        SDL_GameControllerRumble(SDL_GameControllerFromInstanceID(instance), strength, strength, duration);
    }
}

void Hardware::Vibrate(Vibration vibration) {
    if (!open_) return;
    // The vibrator is looked for once, at the first call after opening, and a null result is kept
    // too. The test of open_ must stay ahead of this line, or a call made too early would settle
    // on null for the whole run.
    static SDL_Haptic* const vibrator = OpenVibrator();
    if (vibrator) SDL_HapticRumblePlay(vibrator, vibration.intensity, Milliseconds(vibration.seconds));
}

void Hardware::SetTextEntry(bool active) {
    if (!open_) return;
    if (active) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

std::string Hardware::Clipboard() const {
    if (!open_) return clipboard_;
    // SDL allocates this text and wants it back through SDL_free, which the deleter calls after
    // the returned string has been built.
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), SDL_free);
    return text ? text.get() : "";
}

void Hardware::OpenInBrowser(const std::string& address) const {
    // Other schemes, plain http included, are ignored without a message.
    if (open_ && address.starts_with("https://")) SDL_OpenURL(address.c_str());
}

void Hardware::SetClipboard(const std::string& text) {
    // Kept even while SDL is open, although Clipboard returns this copy only while it is not.
    clipboard_ = text;
    if (open_) SDL_SetClipboardText(text.c_str());
}

}  // namespace gloam
