/*
 * Drives the hero with virtual keyboard, mouse, touch and gamepad input and checks what the player
 * controller, the display and the input data make of it. One parameterised suite runs the same
 * deeds for four input types, through helpers that turn a deed into a key, a pad button or a
 * touch; single cases follow for rules that belong to one kind of input or to two players.
 * Preferences that a test needs are written before it begins the game. After that, steps of input
 * alternate with runs of frames, because an event takes effect only when a frame reads it.
 */
#include "control_test.h"
#include "game/items/so_item_weapon.h"
#include "game/player/apex_joystick.h"
#include "game/player/ui_move.h"
#include "game/ui/settings_manager.h"
#include "game/world_objects/iuo.h"
#include "game/world_objects/usable_object.h"
#include "platform/input/haptics.h"
#include "platform/render/screen.h"
#include "platform/replication/network.h"

namespace gloam {

// Counts its uses, so a test can tell a single use from none and from a repeated one.
class Bell : public IUO {
public:
    int rung = 0;

    void OnUse() override { ++rung; }
};

REFLECT(Bell, IUO) {}

namespace {

// The same deeds, as each kind of input does them.
class EveryInputTest : public ControlTest, public testing::WithParamInterface<InputTypes> {
public:
    // The pad and the preference come before Begin, so the game starts with them in place.
    // Automatic aim is off for keyboard and mouse only, which is why the foe test has to point the
    // mouse in that case.
    void SetUp() override {
        if (GetParam() == InputTypes::GAMEPAD) pad = VirtualInput::PlugPad();
        Prefs::SetInt("autoTarget", GetParam() != InputTypes::PC);
        Begin(GetParam());
    }

    // Starts the walk and leaves the input held, so the hero goes on walking through all later
    // frames of the test.
    void WalkUp() {
        if (GetParam() == InputTypes::PC) return VirtualInput::Press(Key::w);
        if (GetParam() == InputTypes::GAMEPAD) return VirtualInput::MoveStick(pad, PadStick::left, {0, 1});
        if (GetParam() == InputTypes::ARROWS)
            return VirtualInput::TouchDown(0, MiddleOf(Part("ArrowControls")->Find("Up")));
        // The finger lands at (200, 150), a frame passes so that the landing is read, and then it
        // moves 250 straight up. The x of both points is the same, so the walk has no sideways
        // part.
        VirtualInput::TouchDown(0, {200, 150});
        RunFrames();
        VirtualInput::TouchMove(0, {200, 400});
    }

    // Presses without letting go. Touch uses finger 1, because finger 0 may still be holding the
    // walk from WalkUp. The type of key is left open since callers pass keys as well as mouse
    // buttons.
    void Hold(auto key, PadControl button, Ref<SceneObject> widget) {
        if (GetParam() == InputTypes::PC) return VirtualInput::Press(key);
        if (GetParam() == InputTypes::GAMEPAD) return VirtualInput::Press(pad, button);
        VirtualInput::TouchDown(1, MiddleOf(widget));
    }
};

TEST_P(EveryInputTest, WalksRunsAndRolls) {
    WalkUp();
    RunFor(0.4f);
    // A copy, because the direction is read again below once the hero runs and has to be at least
    // a tenth faster.
    const Vec2 walking = Player().Direction();
    EXPECT_GT(walking.y, 1);
    EXPECT_NEAR(walking.x, 0, 0.01f);

    Hold(Key::leftShift, PadControl::leftTrigger, Part("RunArea")->Find("Sign"));
    RunFor(0.3f);
    EXPECT_GT(Player().Direction().y, walking.y * 1.1f);

    // Frees finger 1, which the next Hold puts down on the dash button. In the key and pad cases
    // nothing is lifted here, so the run input stays held during the roll.
    VirtualInput::TouchUp(1);
    RunFrames(2);
    const float stamina = hero->ST;
    Hold(Key::space, PadControl::rightShoulder, Part("DashButton"));
    RunFrames();
    // One frame after the press the roll has already taken the control away and its stamina; the
    // last check waits for the control to come back.
    EXPECT_FALSE(Player().canMove);
    EXPECT_LT(hero->ST, stamina - 3);
    EXPECT_TRUE(RunUntil([&] { return Player().canMove; }, 2));
}

TEST_P(EveryInputTest, TurnsToAFoeAndStrikesInTheFrameOfThePress) {
    const Ref<Mob> foe = SpawnDummy(kCentre + Vec2(0, 0.8f));
    // The mouse points farther out than the foe, 2 against 0.8, on the same line, so the foe is
    // picked without the pointer being on its centre.
    if (GetParam() == InputTypes::PC) PointAt(kCentre + Vec2(0, 2));
    RunFor(1);
    EXPECT_EQ(Player().playerTarget, foe);
    // The foe stands straight above the hero, which is an angle of 90 degrees.
    EXPECT_NEAR(hero->Owner()->Angle(), 90, 5);
    EXPECT_TRUE(Part("FirstTarget")->ActiveSelf());

    Hold(MouseButton::left, PadControl::x, Part("FastAttack"));
    RunFrames();
    // A next attack that lies in the future shows that the strike began in the single frame just
    // run. The damage lands later, so it is awaited separately.
    EXPECT_GT(Player().nextAttack, Time::Now());
    EXPECT_TRUE(RunUntil([&] { return foe->HP < foe->HP_max(); }, 2));
}

TEST_P(EveryInputTest, DrinksFromAQuickSlot) {
    AddContent("SO_ItemUsable tonic: {count: 2, Icon: ui_heart, effect: {buffType: HP_add, value: 10}}");
    const Shared<SO_ItemUsable> tonic = CopyOf(Content::Load<SO_ItemUsable>("tonic"));
    // Slot and inventory share one object, so the count checked at the end is the count of both.
    // Index 0 is the slot of the digit 1 key and of the widget Slot1.
    hero->inventory.push_back(hero->usables.at(0) = tonic);
    hero->RefreshQuickSlots();
    hero->HP = 15;
    RunFrames(2);

    Hold(Key::digit1, PadControl::leftShoulder, Part("Slot1"));
    RunFrames();
    VirtualInput::TouchUp(1);
    RunFrames();
    EXPECT_EQ(tonic->count, 1);
    // 15 health and the 10 of the tonic make 25; more is accepted.
    EXPECT_GE(hero->HP, 25);
}

TEST_P(EveryInputTest, UsesAnObject) {
    AddContent("template bell: {layer: Zones, CircleCollider: {radius: 1, trigger: true}, UsableObject: {}, Bell: {}}");
    const Ref<Bell> bell = Spawn<Bell>("bell", kCentre + Vec2(0, 2));
    WalkUp();
    // The bell's zone has a radius of 1 and lies 2 away, so the hero must first walk into reach.
    // Pressing before the panel offers the use would test nothing.
    ASSERT_TRUE(RunUntil([] { return Hud().PanelOf(0)->CanUseObject(); }, 2));
    Hold(Key::e, PadControl::a, Part("UseButton"));
    RunFrames();
    // Exactly one, although the input is still held.
    EXPECT_EQ(bell->rung, 1);
    EXPECT_FALSE(Part("UseButton")->ActiveSelf());
}

// The last argument names each case after its input type, so a failure shows which one broke. The
// names have to be unique within the suite.
INSTANTIATE_TEST_SUITE_P(, EveryInputTest,
                         testing::Values(InputTypes::STICK, InputTypes::ARROWS, InputTypes::GAMEPAD, InputTypes::PC),
                         [](const auto& info) { return EnumName(info.param); });

using HeroControlTest = ControlTest;

TEST_F(HeroControlTest, ANewPlayerHasKeyboardAndMouseUntilAPadIsTouched) {
    Enter();
    EXPECT_EQ(Game().inputType(), InputTypes::PC);
    pad = VirtualInput::PlugPad();
    // Being plugged in is not enough: the type changes only with the first press below.
    RunFrames(2);
    EXPECT_FALSE(KeyBinding::UsesGamepad());

    VirtualInput::Press(pad, PadControl::a);
    RunFrames();
    EXPECT_EQ(Game().inputType(), InputTypes::GAMEPAD);
    EXPECT_TRUE(KeyBinding::Instance->InputData().WasPressed.Btn_A.triggered);
    // The button is still held here, so it is the passing of time and not a release that ends the
    // triggered state.
    RunFor(2.1f);
    EXPECT_FALSE(KeyBinding::Instance->InputData().WasPressed.Btn_A.triggered);
    EXPECT_EQ(Screen::Cursor(), Screen::CursorMode::locked);

    // A moved mouse brings the cursor back but does not take the input type away from the pad.
    VirtualInput::MoveMouse({300, 300});
    RunFrames(2);
    EXPECT_EQ(Screen::Cursor(), Screen::CursorMode::visible);
    EXPECT_EQ(Game().inputType(), InputTypes::GAMEPAD);
}

TEST_F(HeroControlTest, RumbleTakesThePlayersStrengthAndIsCutShort) {
    Prefs::SetFloat("gamepadVibrIntens", 0.5f);
    Begin();
    RunFor(1);
    // The full strength of 1 times the preference of 0.5 gives 0.5, and the 5 seconds asked for
    // come out as 0.4.
    KeyBinding::Vibrate(1, 5, false);
    RunFrames(2);
    EXPECT_EQ(Haptics::LastRumble().intensity, 0.5f);
    EXPECT_EQ(Haptics::LastRumble().seconds, 0.4f);
}

TEST_F(HeroControlTest, AnExhaustedHeroRunsAgainOnlyAfterANewPress) {
    Begin();
    hero->ST = 0;
    VirtualInput::Press(Key::leftShift);
    RunFrames();
    // Stamina is full again while the key is still down, so only the old press stands between the
    // hero and running.
    hero->ST = hero->ST_max();
    RunFrames(3);
    EXPECT_FALSE(Player().run);
    VirtualInput::Release(Key::leftShift);
    // The release needs a frame of its own, or the next press would not count as a new one.
    RunFrames();
    VirtualInput::Press(Key::leftShift);
    RunFrames();
    EXPECT_TRUE(Player().run);
}

TEST_F(HeroControlTest, TheMouseKeepsItsTargetThroughThirtyTwoMisses) {
    Begin();
    const Ref<Mob> foe = SpawnDummy(kCentre + Vec2(1.5f, 0));
    PointAt(kCentre + Vec2(3, 0));
    RunFor(1);
    ASSERT_EQ(Player().playerTarget, foe);
    // In the hero's own faction the foe is no longer a valid target. The target survives 32 frames
    // of this and is dropped in the 33rd.
    foe->faction = hero->faction;
    RunFrames(32);
    EXPECT_EQ(Player().playerTarget, foe);
    RunFrames();
    EXPECT_FALSE(Player().playerTarget);
}

TEST_F(HeroControlTest, AClickOnTheDisplayIsNoAttack) {
    Begin();
    // The pointer rests on a widget, so the click belongs to the display and must not reach the
    // hero.
    VirtualInput::MoveMouse(MiddleOf(Part("Slot1")));
    RunFrames(2);
    Tap(MouseButton::left);
    EXPECT_FALSE(Hud().normalAttackWasUsed);
}

TEST_F(HeroControlTest, ANecromancerDrainsLifeWhateverWeaponHeHolds) {
    Prefs::SetInt("curSkill5_spd", static_cast<int>(NecromSkillSpeed::necrSpdHealth));
    Begin(InputTypes::PC, "CharacterNecromancer");
    hero->Weapon = MakeAsset<SO_ItemWeapon>();
    hero->Weapon->weaponType = WeaponTypes::melee;
    // If the two types were equal, the test would pass without showing that the weapon in hand
    // does not matter.
    ASSERT_NE(hero->Weapon->weaponType, hero->weaponType);
    VirtualInput::Press(MouseButton::left);
    RunFrames(2);
    EXPECT_TRUE(Player().necrBreathActive);
    VirtualInput::Release(MouseButton::left);
    RunFrames(2);
    EXPECT_FALSE(Player().necrBreathActive);
}

TEST_F(HeroControlTest, LettingGoOfTheRightStickEndsAnAimedAttack) {
    pad = VirtualInput::PlugPad();
    Begin(InputTypes::GAMEPAD);
    // A reference to the live data, so each check below sees the state after the latest frame.
    const InputData& input = KeyBinding::Instance->InputData(0);
    // Without the right stick the trigger starts no attack.
    Tap(pad, PadControl::rightTrigger);
    EXPECT_FALSE(Hud().normalAttackWasUsed);

    VirtualInput::MoveStick(pad, PadStick::right, {-1, 0});
    RunFor(0.5f);
    EXPECT_NEAR(hero->Owner()->Angle(), 180, 3);
    VirtualInput::Press(pad, PadControl::rightTrigger);
    RunFrames(3);
    EXPECT_TRUE(input.attackMainPressed);
    // The trigger stays down; the stick's return to the middle is what ends the attack, and within
    // one frame.
    VirtualInput::MoveStick(pad, PadStick::right, {});
    RunFrames();
    EXPECT_FALSE(input.attackMainPressed);
}

// The aimed release is read before the plain press of the other attack, so that press does not end with the aim.
TEST_F(HeroControlTest, AStrongPressInTheFrameThatEndsAnAimedAttackOutlivesTheAim) {
    pad = VirtualInput::PlugPad();
    Begin(InputTypes::GAMEPAD);
    const InputData& input = KeyBinding::Instance->InputData(0);
    VirtualInput::MoveStick(pad, PadStick::right, {-1, 0});
    RunFor(0.3f);
    VirtualInput::Press(pad, PadControl::rightTrigger);
    RunFrames(2);
    // No frame runs between this release and the press of y, so the game meets both at once.
    VirtualInput::Release(pad, PadControl::rightTrigger);
    VirtualInput::Press(pad, PadControl::y);
    RunFrames();
    VirtualInput::MoveStick(pad, PadStick::right, {});
    RunFrames(2);
    EXPECT_TRUE(input.attackStrPressed);
}

TEST_F(HeroControlTest, APadUnpluggedInAFightLetsGoOfEverything) {
    pad = VirtualInput::PlugPad();
    Begin(InputTypes::GAMEPAD);
    SpawnDummy(kCentre + Vec2(1, 1));
    VirtualInput::MoveStick(pad, PadStick::left, {0, -1});
    // Attack, block, run and walk are all held when the pad goes, and no release is ever sent for
    // them.
    for (const PadControl held : {PadControl::x, PadControl::b, PadControl::leftTrigger})
        VirtualInput::Press(pad, held);
    RunFor(0.3f);
    VirtualInput::UnplugPad(pad);
    RunFor(1);
    EXPECT_FALSE(KeyBinding::Instance->InputData(0).attackMainPressed);
    EXPECT_FALSE(Player().blockWasPressed);
    EXPECT_FALSE(Player().run);
    EXPECT_NEAR(Player().Direction().Length(), 0, 0.01f);

    // The new pad gets a handle of its own, and its stick must move the hero again.
    pad = VirtualInput::PlugPad();
    VirtualInput::MoveStick(pad, PadStick::left, {1, 0});
    RunFor(0.3f);
    EXPECT_GT(Player().Direction().x, 1);
}

TEST_F(HeroControlTest, AButtonReleasedDuringThePartnersPauseDoesNotStick) {
    BeginTogether();
    VirtualInput::Press(pad, PadControl::x);
    RunFrames(2);
    Tap(Key::escape);
    // The pad is the second player's, whose data has index 1. The button goes up while the game is
    // paused, so the state must be put right once play continues.
    VirtualInput::Release(pad, PadControl::x);
    RunFor(0.5f);
    Game().Continue();
    RunFrames(2);
    EXPECT_FALSE(KeyBinding::Instance->InputData(1).attackMainPressed);
}

TEST_F(HeroControlTest, OnePlayersIdleStrongButtonDoesNotRenewTheOthersPress) {
    BeginTogether("CharacterWizard");
    VirtualInput::Press(pad, PadControl::y);
    RunFrames();
    const float afterFirstCast = partner->Player()->nextAttack;
    EXPECT_GT(afterFirstCast, Time::Now());
    // The pad's button stays down while the first player's strong attack is idle. An unchanged
    // time shows that the held press was not taken for a new one.
    RunFor(2);
    EXPECT_EQ(partner->Player()->nextAttack, afterFirstCast);
}

TEST_F(HeroControlTest, TheStrongTouchButtonEndsTheSpinWhenItIsLetGo) {
    Begin(InputTypes::STICK, "CharacterBerserker");
    VirtualInput::TouchDown(0, MiddleOf(Part("StrongAttack")));
    RunFor(0.5f);
    EXPECT_TRUE(Player().anim->GetBool("bersRotateLoop"));
    VirtualInput::TouchUp(0);
    RunFor(0.3f);
    EXPECT_FALSE(Player().anim->GetBool("bersRotateLoop"));
}

TEST_F(HeroControlTest, TheStickRunsPastItsRimAndStopsOnRelease) {
    Prefs::SetInt("stickRun", 1);
    Begin(InputTypes::STICK);
    const ApexJoystick& stick = *ApexJoystick::GetApexJoystick("Movement");
    const Vec2 start{200, 200};
    VirtualInput::TouchDown(0, start);
    // Each distance is in stick radii from the first touch. At 0.5 the axis is 0.5; at 1.3 it is
    // held at 1 and the hero walks; at 1.36 it reads 1.35 and he runs.
    for (const auto& [radii, axis, runs] : {std::tuple(0.5f, 0.5f, false), {1.3f, 1, false}, {1.36f, 1.35f, true}}) {
        RunFrames();
        VirtualInput::TouchMove(0, start + Vec2(radii * stick.Radius(), 0));
        RunFrames();
        EXPECT_NEAR(stick.GetHorizontalAxis(), axis, 0.01f);
        EXPECT_EQ(Player().run, runs);
    }
    VirtualInput::TouchUp(0);
    RunFrames();
    EXPECT_FALSE(Player().run);
    EXPECT_EQ(stick.GetHorizontalAxis(), 0);
}

TEST_F(HeroControlTest, ADraggedButtonKeepsItsPlaceOnTheNextFloor) {
    Begin(InputTypes::STICK);
    const Vec2 place = Screen::Size().ToVec2() * Vec2(0.6f, 0.4f);
    // In this mode a touch drags a button about instead of pressing it.
    Game().StickSettings(true);
    VirtualInput::TouchDown(0, MiddleOf(Part("FastAttack")));
    RunFrames();
    VirtualInput::TouchMove(0, place);
    RunFrames();
    VirtualInput::TouchUp(0);
    RunFrames();
    // Entering anew builds the display again, so the place must come from what was stored.
    Enter();
    EXPECT_LT(Distance(MiddleOf(Part("FastAttack")), place), 1);
}

TEST_F(HeroControlTest, OnlineAnIdlePlayerFallsAsleepUntilTheNextKey) {
    Begin();
    Network::StartHost();
    ASSERT_TRUE(RunUntil(Network::IsConnected));
    // The hero has to belong to this client before the idle time means anything, hence the check
    // on Player_Mine.
    Network::Attach(hero->Owner());
    ASSERT_EQ(Game().Player_Mine(), hero);
    // Still awake after 34 seconds and asleep after 36, so the limit lies between the two.
    RunFor(34);
    EXPECT_FALSE(Hud().isPlayerSleeped);
    RunFor(2);
    EXPECT_TRUE(Hud().isPlayerSleeped);
    Tap(Key::k);
    RunFrames();
    EXPECT_FALSE(Hud().isPlayerSleeped);
}

TEST_F(HeroControlTest, AStuckHeroGoesBackOrSomewhereFreeButNeverToTheOrigin) {
    constexpr Vec2 kPillar{5, 10};
    Begin();
    hero->Owner()->SetPosition2D(kPillar);
    // The second check in a blocked place takes the hero back to the last place known to be free.
    for (int check = 0; check < 2; ++check) Player().CheckStablePosition();
    EXPECT_EQ(hero->Position2D(), kCentre);
    Player().CheckStablePosition();

    hero->Owner()->SetPosition2D(kPillar);
    Player().CheckStablePosition();
    // With no place to go back to, the hero stays for 21 more checks and is moved by the 22nd.
    Player().ResetLastStablePosition();
    for (int check = 0; check < 21; ++check) Player().CheckStablePosition();
    EXPECT_EQ(hero->Position2D(), kPillar);
    Player().CheckStablePosition();
    // The origin is about 11.2 away from the pillar, so a distance of 1.4 also rules it out.
    EXPECT_NEAR(Distance(hero->Position2D(), kPillar), 1.4f, 0.01f);
}

TEST_F(HeroControlTest, ASkeletonOverTheLimitReplacesTheOldest) {
    Begin();
    // With this value one skeleton is the limit, so the second must push out the first.
    hero->SetAtt_Intelegence(6);
    const Ref<Mob> corpse = SpawnDummy({4, 4});
    Player().AddPetResSkeleton(Content::Template("monster"), corpse->Owner());
    const Ref<Creature> first = Player().RessurectedSkeletons.at(0)->GetComponent<Creature>();
    EXPECT_EQ(first->faction, hero->faction);
    Player().AddPetResSkeleton(Content::Template("monster"), corpse->Owner());
    // The first may be gone altogether or only dead; either will do.
    EXPECT_FALSE(first && first->alive);
    EXPECT_EQ(Count(Player().Pets), 1);
}

TEST_F(HeroControlTest, ASpecialLetGoBehindAScreenDoesNotStick) {
    BeginTogether();
    VirtualInput::Press(Key::q);
    VirtualInput::Press(pad, PadControl::b);
    RunFrames(2);
    // Both blocks must really be held, or the checks at the end would pass for nothing.
    ASSERT_TRUE(Player().blockWasPressed && partner->Player()->blockWasPressed);
    Game().ShowChestScreen("", 0);
    // Both releases happen while the chest screen is open, one from the keyboard and one from the
    // pad.
    VirtualInput::Release(Key::q);
    VirtualInput::Release(pad, PadControl::b);
    RunFrames(2);
    EXPECT_FALSE(Player().blockWasPressed);
    EXPECT_FALSE(partner->Player()->blockWasPressed);
}

}  // namespace
}  // namespace gloam
