#include "playtest/bot/hands.h"

#include "game/player/camera_controller.h"

namespace gloam {
namespace {

constexpr float kSineOfHalfSector = 0.383f;
// Keeps the cursor clear of the widgets along the edges of the screen.
constexpr float kCursorReach = 2.5f;

}  // namespace

template <class Control>
void Hands::Device<Control>::Apply() {
    for (const Control control : held) {
        if (!wanted.contains(control)) VirtualInput::Release(control);
    }
    for (const Control control : wanted) {
        if (!held.contains(control)) VirtualInput::Press(control);
    }
    held = std::exchange(wanted, {});
}

Hands::~Hands() {
    keys_.wanted.clear();
    buttons_.wanted.clear();
    Apply();
}

void Hands::Tap(Key key) {
    if (!keys_.held.contains(key)) Hold(key);
}

void Hands::Tap(MouseButton button) {
    if (!buttons_.held.contains(button)) Hold(button);
}

void Hands::Walk(Vec2 direction) {
    const Vec2 way = direction.Normalized();
    if (std::abs(way.x) > kSineOfHalfSector) Hold(way.x > 0 ? Key::d : Key::a);
    if (std::abs(way.y) > kSineOfHalfSector) Hold(way.y > 0 ? Key::w : Key::s);
}

void Hands::Aim(Vec2 from, Vec2 target) {
    const Vec2 point = from + (target - from).Normalized() * kCursorReach;
    VirtualInput::MoveMouse(CameraController::Instance->cam()->WorldToScreen(point));
}

void Hands::Apply() {
    keys_.Apply();
    buttons_.Apply();
}

}  // namespace gloam
