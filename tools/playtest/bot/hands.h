// The bot's keyboard and mouse. Whatever is not asked for again in a frame is let go.
#pragma once

#include <set>

#include "platform/input/virtual_input.h"

namespace gloam {

class Hands {
public:
    Hands() = default;
    Hands(const Hands&) = delete;
    ~Hands();

    void Hold(Key key) { keys_.wanted.insert(key); }
    void Hold(MouseButton button) { buttons_.wanted.insert(button); }
    // Asked for in every frame, a tap alternates between down and up.
    void Tap(Key key);
    void Tap(MouseButton button);
    // The nearest of the eight directions.
    void Walk(Vec2 direction);
    void Aim(Vec2 from, Vec2 target);
    // Sends the changes since the last call as device events.
    void Apply();

private:
    template <class Control>
    struct Device {
        std::set<Control> wanted, held;

        void Apply();
    };

    Device<Key> keys_;
    Device<MouseButton> buttons_;
};

}  // namespace gloam
