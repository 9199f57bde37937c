/*
 * Feeds made-up key, mouse, pad and touch events into the game and checks what the players and the
 * raw input report after the next frame. Events wait until a frame runs, so the order of presses
 * and frames decides which ones fall together. Bindings are kept in the key-value store, which is
 * how the rebinding test sees them survive a restart. The last test takes the longer way, through
 * a virtual joystick that SDL itself reports.
 */
#include <SDL.h>

#include "platform/input/haptics.h"
#include "platform/input/hardware.h"
#include "platform/input/input_bindings.h"
#include "platform/input/input_player.h"
#include "platform/input/virtual_input.h"
#include "platform/storage/key_value_store.h"
#include "support/world_test.h"

namespace gloam {
namespace {

class InputTest : public WorldTest {
protected:
    static InputPlayer& First() { return InputPlayer::Get(0); }
    static InputPlayer& Second() { return InputPlayer::Get(1); }

    // Runs a frame and spells the action's state: Down, Held, Up.
    std::string Next(std::string_view action) {
        RunFrames();
        const InputPlayer& player = First();
        // A fresh press reads DH, a release U, and a press let go before the frame DU, since it is
        // no longer held.
        return Format("{0}{1}{2}", player.WentDown(action) ? "D" : "", player.IsHeld(action) ? "H" : "",
                      player.WentUp(action) ? "U" : "");
    }
};

TEST(InputControlTest, NamesMatchTheirCodes) {
    // The names 0 and delete cannot be C++ identifiers, so digit0 and del stand for them and the
    // text form must differ from the code.
    const std::pair<const char*, InputControl> cases[] = {{"key.z", Key::z},
                                                          {"key.0", Key::digit0},
                                                          {"key.backslash", Key::backslash},
                                                          {"key.delete", Key::del},
                                                          {"key.keypadPeriod", Key::keypadPeriod},
                                                          {"key.rightSystem", Key::rightSystem},
                                                          {"mouse.wheelDown", MouseButton::wheelDown},
                                                          {"pad.rightStickUp", PadControl::rightStickUp}};
    for (const auto& [name, control] : cases) EXPECT_TRUE(InputControl::Parse(name) == control) << name;
    // Key codes equal SDL's scancodes, so shifting an entry in the enumeration would break the
    // match.
    EXPECT_EQ(static_cast<int>(Key::keypadPeriod), SDL_SCANCODE_KP_PERIOD);
    EXPECT_EQ(static_cast<int>(Key::backslash), SDL_SCANCODE_BACKSLASH);
    EXPECT_EQ(InputControl(Key::leftShift).Caption(), "Left Shift");
    EXPECT_FALSE(InputControl::Parse("key.any"));
}

TEST_F(InputTest, AnActionSpansAllItsControlsAndMissesNoShortPress) {
    const PadId pad = VirtualInput::PlugPad();
    VirtualInput::Press(Key::space);
    EXPECT_EQ(Next("ActionDush"), "DH");
    VirtualInput::Press(pad, PadControl::rightShoulder);
    // The shoulder button goes down in the frame in which Space comes up, so the action stays held
    // with neither a new press nor a release.
    VirtualInput::Release(Key::space);
    EXPECT_EQ(Next("ActionDush"), "H");
    // Unplugging must release what the pad held, or the action would stay on for good.
    VirtualInput::UnplugPad(pad);
    EXPECT_EQ(Next("ActionDush"), "U");
    VirtualInput::Press(Key::space);
    VirtualInput::Release(Key::space);
    EXPECT_EQ(Next("ActionDush"), "DU");
    EXPECT_EQ(Next("ActionDush"), "");

    // An unknown action answers false and reports one error.
    EXPECT_FALSE(First().IsHeld("Fly"));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

// Actions are looked up by where their name's text lies first: text rewritten in place names another one.
TEST_F(InputTest, AnActionIsFoundByItsNameWhereverItsTextLies) {
    VirtualInput::Press(Key::space);
    RunFrames();
    std::string name;
    // Both names fit the same buffer, so the address stays while the text changes. The second
    // round asks again after each name has been looked up once, when a lookup by address alone
    // would give the wrong action.
    for (int round = 0; round < 2; ++round) {
        name = "ActionDush";
        EXPECT_TRUE(First().IsHeld(name));
        name = "Inventory";
        EXPECT_FALSE(First().IsHeld(name));
    }
    // This view has no terminating zero after its ten letters, so the lookup must go by its
    // length.
    EXPECT_TRUE(First().IsHeld(std::string_view("(ActionDush)").substr(1, 10)));
    name = "ActionDus";
    EXPECT_FALSE(First().IsHeld(name));
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(InputTest, SticksHaveARoundDeadZoneAndTheWheelCountsNotches) {
    const PadId pad = VirtualInput::PlugPad();
    const auto move = [&](Vec2 deflection) {
        VirtualInput::MoveStick(pad, PadStick::left, deflection);
        RunFrames();
        return Vec2(First().Axis("MoveHorizontal"), First().Axis("MoveVertical"));
    };
    // The deflection is about 0.14 long, inside the dead zone, and must not even count as using
    // the pad.
    EXPECT_EQ(move({0.1f, -0.1f}), Vec2());
    EXPECT_EQ(First().LastActiveDevice(), DeviceType::none);
    // This fits a dead zone of 0.2 with the rest stretched over the full range: (0.6 - 0.2) / 0.8
    // = 0.5.
    EXPECT_NEAR(move({-0.6f, 0}).x, -0.5f, 1e-5f);
    // The dead zone works on the whole deflection: cutting each axis by itself would drop the 0.1
    // and bend the direction.
    EXPECT_NEAR(move({1, 0.1f}).Angle(), Vec2(1, 0.1f).Angle(), 0.01f);
    // A corner is about 1.41 long and is brought back to 1, so diagonals are no faster.
    EXPECT_NEAR(move({1, -1}).Length(), 1, 1e-5f);
    EXPECT_EQ(First().LastActivePad(), pad);

    VirtualInput::TurnWheel(-2);
    RunFrames();
    EXPECT_EQ(First().Axis("MouseScrollWheel"), -2);
    RunFrames();
    EXPECT_EQ(First().Axis("MouseScrollWheel"), 0);
}

TEST_F(InputTest, PadsAreSharedOutAndCanChangeHands) {
    const PadId one = VirtualInput::PlugPad();
    const PadId two = VirtualInput::PlugPad();
    VirtualInput::Press(two, PadControl::a);
    VirtualInput::Press(Key::escape);
    RunFrames();
    // Pads are dealt out in turn, so the second one belongs to the second player, while the
    // keyboard stays with the first.
    EXPECT_TRUE(Second().WentDown("Accept") && !First().WentDown("Accept"));
    EXPECT_TRUE(First().WentDown("Cancel") && !Second().WentDown("Cancel"));

    // Adding a pad takes it from the player who had it, who must also forget it as the last active
    // one.
    First().AddPad(two);
    RunFrames();
    EXPECT_EQ(First().Pads(), (std::vector{one, two}));
    EXPECT_EQ(Second().PadCount(), 0);
    EXPECT_EQ(Second().LastActivePad(), kNoPad);
}

TEST_F(InputTest, TypingRaisesNoActionsEvenAsItEnds) {
    Input::SetTextEntry(true);
    VirtualInput::Press(Key::enter);
    VirtualInput::Type("ї");
    EXPECT_EQ(Next("Accept"), "");
    EXPECT_EQ(Input::TypedText(), "ї");
    Input::SetTextEntry(false);
    // Text entry is already off, yet this Enter falls in the frame in which typing ends. It counts
    // as typed and not as a press, or the key that finishes the text would accept something too.
    VirtualInput::Press(Key::enter);
    EXPECT_EQ(Next("Accept"), "");
    EXPECT_TRUE(Input::WasTyped(Key::enter) && !Input::WentDown(Key::enter));
}

TEST_F(InputTest, ATapWithinOneFrameShowsBothPhases) {
    VirtualInput::TouchDown(7, {10, 20});
    VirtualInput::TouchDown(9, {50, 50});
    // The finger is lifted before any frame has seen it, so its end is held over to the second
    // frame, as is the other finger's move of 3.
    VirtualInput::TouchUp(7);
    VirtualInput::TouchMove(9, {53, 50});
    RunFrames();
    ASSERT_EQ(Input::Touches().size(), 2u);
    EXPECT_EQ(Input::Touches()[0].phase, Touch::Phase::began);
    RunFrames();
    EXPECT_EQ(Input::Touches()[0].phase, Touch::Phase::ended);
    EXPECT_EQ(Input::Touches()[0].position, Vec2(10, 20));
    EXPECT_EQ(Input::Touches()[1].delta, Vec2(3, 0));
    RunFrames();
    ASSERT_EQ(Input::Touches().size(), 1u);
    // The finger keeps number 1 although it is now alone at index 0, so numbers must not be used
    // as positions in the list.
    EXPECT_EQ(Input::Touches()[0].finger, 1);
}

TEST_F(InputTest, LosingTheFocusLetsGoAndClosingQuits) {
    VirtualInput::Press(Key::leftShift);
    RunFrames();
    // No release of Shift is sent; losing the focus has to let go by itself.
    VirtualInput::SetFocus(false);
    EXPECT_EQ(Next("ActionRun"), "U");
    EXPECT_FALSE(App::HasFocus());
    VirtualInput::CloseWindow();
    RunFrames();
    EXPECT_TRUE(App::QuitRequested());
}

TEST_F(InputTest, RebindingSwapsWithinTheGroupAndIsStored) {
    const BindingSlot dodge{"ActionDush"};
    const BindingSlot left{"MoveHorizontal", false, true};
    std::optional<bool> changed;
    InputBindings::Listen(dodge, [&](bool result) { changed = result; });
    // A belongs to moving left, so the two slots trade keys: the dodge gets A and left gets Space.
    // The press that makes the binding must not set off the action, neither now nor while it stays
    // held in the next frame.
    VirtualInput::Press(Key::a);
    EXPECT_EQ(Next("ActionDush"), "");
    EXPECT_EQ(Next("ActionDush"), "");
    EXPECT_EQ(changed, true);
    InputBindings::Listen({"AttackMain"}, {});
    VirtualInput::Press(MouseButton::middle);
    RunFrames();
    EXPECT_FALSE(Input::WentDown(MouseButton::middle));

    // A stored name that cannot be read falls back to the default, Left Shift, while the swapped
    // keys come back from the store.
    KeyValueStore::Main().Set("binding.ActionRun.keys", "pad.nonsense");
    Restart();
    VirtualInput::Press(Key::a);
    EXPECT_EQ(Next("ActionDush"), "DH");
    EXPECT_EQ(InputBindings::Get(left).Name(), "key.space");
    EXPECT_EQ(InputBindings::Get({"ActionDush", true}).Name(), "pad.rightShoulder");
    EXPECT_EQ(InputBindings::Get({"ActionRun"}).Name(), "key.leftShift");

    InputBindings::ResetToDefaults();
    InputBindings::Listen(dodge, [&](bool result) { changed = result; });
    // Escape calls the listening off: the callback gets false, the slot keeps its key and no
    // Cancel is raised.
    VirtualInput::Press(Key::escape);
    EXPECT_EQ(Next("Cancel"), "");
    EXPECT_EQ(changed, false);
    EXPECT_EQ(InputBindings::Get(dodge).Name(), "key.space");
}

TEST_F(InputTest, APadReportedBySdlDrivesActionsAndRumbles) {
    // SDL drops joystick events while no window has the focus unless this hint allows them.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    Hardware::Get().Open();
    int motor = 0;
    SDL_VirtualJoystickDesc device{};
    device.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    device.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    device.naxes = SDL_CONTROLLER_AXIS_MAX;
    device.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    device.userdata = &motor;
    // The comma expression stores the strength of the first motor and then returns 0, SDL's sign
    // of success.
    device.Rumble = [](void* motor, Uint16 strength, Uint16) { return *static_cast<int*>(motor) = strength, 0; };
    const int index = SDL_JoystickAttachVirtualEx(&device);
    SDL_Joystick* joystick = SDL_JoystickOpen(index);
    ASSERT_TRUE(joystick) << SDL_GetError();
    // The frame takes in SDL's notice of the new device, so the pad is in the list before it is
    // handed over.
    RunFrames();

    First().AddPad(Input::Pads().back());
    SDL_JoystickSetVirtualButton(joystick, SDL_CONTROLLER_BUTTON_X, SDL_PRESSED);
    SDL_JoystickSetVirtualAxis(joystick, SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MIN);
    EXPECT_EQ(Next("AttackMain"), "DH");
    // SDL's vertical axis grows downwards, so its minimum is the stick pushed fully up.
    EXPECT_EQ(First().Axis("MoveVertical"), 1);
    Haptics::Rumble(0.5f, 1);
    // Half of 65535 is 32767.5, cut down to 32767.
    EXPECT_EQ(motor, SDL_MAX_UINT16 / 2);

    SDL_JoystickDetachVirtual(index);
    EXPECT_EQ(Next("AttackMain"), "U");
}

}  // namespace
}  // namespace gloam
