// The real devices, through SDL: turns its events into device events and drives the motors.
// Until it is opened, as in a headless run, it reports nothing and keeps a clipboard of its own.
#pragma once

#include <map>
#include <string>

#include "platform/input/haptics.h"
#include "platform/input/input.h"

union SDL_Event;

namespace gloam {

class Hardware {
public:
    static Hardware& Get();

    void Open();
    // Empties SDL's whole event queue.
    void Poll();

    bool HasTouchScreen() const;
    void Rumble(PadId pad, Vibration vibration);
    void Vibrate(Vibration vibration);
    void SetTextEntry(bool active);
    std::string Clipboard() const;
    void SetClipboard(const std::string& text);
    void OpenInBrowser(const std::string& address) const;

private:
    void Translate(const SDL_Event& event);
    void TranslatePadEvent(const SDL_Event& event);
    void PlugPad(int deviceIndex);
    void UnplugPad(int instance);
    PadId PadOf(int instance) const;

    bool open_ = false;
    std::map<int, PadId> pads_;  // by SDL's instance id
    std::string clipboard_;
};

}  // namespace gloam
