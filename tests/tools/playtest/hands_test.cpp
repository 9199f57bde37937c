#include "playtest/bot/hands.h"

#include "platform/input/input.h"
#include "support/world_test.h"

namespace gloam {
namespace {

class HandsTest : public WorldTest {
protected:
    // What the pad holds after the hands have sent this frame's wishes.
    std::string Held(Hands& hands) {
        hands.Apply();
        RunFrames();
        std::string held;
        for (const auto& [control, name] : kNames) {
            if (Input::IsHeld(pad_, control)) held += (held.empty() ? "" : " ") + std::string(name);
        }
        return held;
    }

    static constexpr std::pair<PadControl, const char*> kNames[] = {
        {PadControl::a, "A"},
        {PadControl::b, "B"},
        {PadControl::x, "X"},
        {PadControl::y, "Y"},
        {PadControl::leftShoulder, "LB"},
        {PadControl::leftTrigger, "LT"},
        {PadControl::rightTrigger, "RT"},
        {PadControl::leftStickLeft, "left"},
        {PadControl::leftStickUp, "up"},
        {PadControl::rightStickRight, "aim"},
    };
    const PadId pad_ = VirtualInput::PlugPad();
};

// The bot asks for keys and mouse buttons; a pad gets the controls that the same actions are bound to, and the attacks
// move to the triggers only once the right stick already aims, or their first press would go unseen.
TEST_F(HandsTest, APadGetsTheControlsOfTheSameActions) {
    Hands hands(pad_);
    hands.Walk({-1, 0.9f});
    hands.Hold(MouseButton::left);
    hands.Tap(Key::e);
    EXPECT_EQ(Held(hands), "A X left up");

    const auto aimAndAttack = [&] {
        hands.Aim({2, 2}, {5, 2});
        hands.Hold(MouseButton::left);
        hands.Hold(MouseButton::right);
        hands.Hold(Key::q);
    };
    aimAndAttack();
    EXPECT_EQ(Held(hands), "aim");
    aimAndAttack();
    EXPECT_EQ(Held(hands), "LB LT RT aim");

    // The right trigger held with A would open the whole map, so a use lets it go.
    aimAndAttack();
    hands.Tap(Key::e);
    EXPECT_EQ(Held(hands), "A LB LT aim");
    aimAndAttack();
    EXPECT_EQ(Held(hands), "LB LT RT aim");

    // A quick slot is used by the left shoulder once the stick is at rest.
    aimAndAttack();
    hands.UseSlot();
    EXPECT_EQ(Held(hands), "");
    aimAndAttack();
    hands.UseSlot();
    EXPECT_EQ(Held(hands), "LB");
    EXPECT_EQ(Held(hands), "");
}

TEST_F(HandsTest, LettingGoReleasesThePad) {
    {
        Hands hands(pad_);
        hands.Walk({0, 1});
        hands.Hold(Key::q);
        EXPECT_EQ(Held(hands), "B up");
    }
    RunFrames();
    for (const auto& [control, name] : kNames) EXPECT_FALSE(Input::IsHeld(pad_, control)) << name;
}

}  // namespace
}  // namespace gloam
