// The bot's keyboard and mouse, or its pad. Whatever is not asked for again in a frame is let go. The bot asks in the
// words of the keyboard and the mouse; on a pad they become the buttons and sticks that the same actions are bound to.
#pragma once

#include <optional>
#include <set>

#include "platform/input/virtual_input.h"

namespace gloam {

class Hands {
public:
    Hands() = default;
    explicit Hands(std::optional<PadId> pad) : pad_(pad) {}
    Hands(const Hands&) = delete;
    ~Hands();

    bool OnPad() const { return pad_.has_value(); }
    void Hold(Key key) { keys_.wanted.insert(key); }
    void Hold(MouseButton button) { buttons_.wanted.insert(button); }
    // Asked for in every frame, a tap alternates between down and up.
    void Tap(Key key);
    void Tap(MouseButton button);
    void Tap(PadControl control);
    // The nearest of the eight directions.
    void Walk(Vec2 direction);
    void Aim(Vec2 from, Vec2 target);
    // On a pad: uses the quick slot that is selected, which asks for the right stick at rest.
    void UseSlot() { slotWanted_ = true; }
    // Sends the changes since the last call as device events.
    void Apply();
    // Lets go of every key, button and stick at once, as a player does who takes his hands off.
    void LetGo();

private:
    template <class Control>
    struct Device {
        std::set<Control> wanted, held;

        void Apply(auto press, auto release);
    };

    void ApplyToPad();

    std::optional<PadId> pad_;
    Device<Key> keys_;
    Device<MouseButton> buttons_;
    Device<PadControl> padControls_;
    std::set<PadControl> padTaps_;
    Vec2 walk_, aim_, leftStick_, rightStick_;
    bool slotWanted_ = false;
};

}  // namespace gloam
