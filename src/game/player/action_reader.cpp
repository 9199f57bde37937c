/*
 * Turns one player's actions into an update of their InputData and, for presses that concern the
 * hero, into calls on the dispatcher. Read keeps a fixed order: the axes come first because the
 * stick step tests the new rotation, then attacks, commands and the stick, and last the buttons
 * for screens. Held attacks and the aiming state live in InputData and carry over from frame to
 * frame. While the player is not playing, only ReadWhileWaiting runs.
 */
#include "game/player/action_reader.h"

#include "game/actors/character.h"
#include "game/core/game_manager.h"
#include "game/player/key_binding.h"
#include "game/player/player_input_manager.h"
#include "platform/input/input_player.h"

namespace gloam {
namespace {

using Triggers = InputDataTriggers;

// Pairs an action with a member of the triggers, so that one loop can serve whichever player's
// snapshot the reader holds.
struct TriggerAction {
    std::string_view action;
    IDTrigger Triggers::*trigger;
};

// The order matters: the index in this array is the slot number given to the dispatcher, so
// "SlotsQuick1" uses slot 0.
constexpr TriggerAction kQuickSlots[] = {
    {"SlotsQuick1", &Triggers::Btn_Key1}, {"SlotsQuick2", &Triggers::Btn_Key2}, {"SlotsQuick3", &Triggers::Btn_Key3},
    {"SlotsQuick4", &Triggers::Btn_Key4}, {"SlotsQuick5", &Triggers::Btn_Key5},
};

constexpr TriggerAction kTriggers[] = {
    {"Accept", &Triggers::Btn_A},
    {"Cancel", &Triggers::Btn_B},
    {"Btn_X", &Triggers::Btn_X},
    {"Btn_Y", &Triggers::Btn_Y},
    {"ArrowUp", &Triggers::Btn_Up},
    {"ArrowDown", &Triggers::Btn_Down},
    {"ArrowLeft", &Triggers::Btn_Left},
    {"ArrowRight", &Triggers::Btn_Right},
    {"Start", &Triggers::Btn_Start},
    {"Select", &Triggers::Btn_Select},
    {"R1", &Triggers::Btn_R1},
    {"R2", &Triggers::Btn_R2},
    {"L1", &Triggers::Btn_L1},
    {"L2", &Triggers::Btn_L2},
    {"GamepadPrevSlot", &Triggers::Btn_GamepadSlotPrev},
    {"GamepadNextSlot", &Triggers::Btn_GamepadSlotNext},
    {"GamepadUseSlot", &Triggers::Btn_GamepadUseSlot},
};

constexpr std::pair<std::string_view, bool HeldButtons::*> kHolds[] = {
    {"Accept", &HeldButtons::A_pressed},
    {"Cancel", &HeldButtons::B_pressed},
    {"Btn_X", &HeldButtons::X_pressed},
    {"Btn_Y", &HeldButtons::Y_pressed},
    {"RS", &HeldButtons::RS_pressed},
    {"Key_LShift", &HeldButtons::LShift_pressed},
    {"ArrowLeft", &HeldButtons::dir_left_pressed},
    {"ArrowRight", &HeldButtons::dir_right_pressed},
    {"ActionRun", &HeldButtons::runButtonPressed},
};

}  // namespace

void ActionReader::Read() {
    // Looked up again each frame. Without a game manager it is null, and the hero steps, which use
    // it unchecked, are skipped while axes and screen buttons are still read.
    dispatcher_ = GameManager::Instance ? PlayerInputManager::Instance : nullptr;
    if (!player_.isPlaying) return ReadWhileWaiting();
    ReadAxes();
    if (dispatcher_) {
        hero_ = GameManager::Instance->Player_Mine(player_.Index());
        ReadAttacks();
        ReadHeroCommands();
        ReadRightStick();
        if (player_.WentDown("ActionInteract")) dispatcher_->InteractObject(player_.Index());
        if (player_.WentUp("ActionInteract")) dispatcher_->InteractObjectFinish(player_.Index());
    }
    ReadScreenButtons();
}

// The partner's screen may have taken the input away in the middle of a held special.
void ActionReader::ReadWhileWaiting() {
    // Adds up the seconds that Start has been held and falls back to 0 in the first frame without
    // it.
    data_.startButtonPressed = player_.IsHeld("Start") ? data_.startButtonPressed + Time::Delta() : 0;
    if (!dispatcher_ || !KeyBinding::IsSplitScreen()) return;
    if (player_.WentUp("AttackSpecial") || player_.WentUp("AttackOnRotateSpecial")) {
        dispatcher_->Block(GameManager::Instance->Player_Mine(player_.Index()), false);
    }
}

void ActionReader::ReadAxes() {
    data_.movementDirection = {player_.Axis("MoveHorizontal"), player_.Axis("MoveVertical")};
    data_.rotateDirection = {player_.Axis("RotationHorizontal"), player_.Axis("RotationVertical")};
    data_.mouseScrollWheel = player_.Axis("MouseScrollWheel");
}

// The second half catches a release that WentUp missed: the flag says held, yet the action is up.
// It must not apply to a press made through the aiming stick, because the plain action is never
// down then and the attack would end one frame after it began.
bool ActionReader::WasLetGo(std::string_view action, bool held) const {
    return player_.WentUp(action) || (held && !data_.needResetAfterRotation && !player_.IsHeld(action));
}

void ActionReader::ReleaseMain() {
    dispatcher_->Attack(hero_, false);
    data_.attackMainPressed = false;
}

void ActionReader::ReleaseStrong() {
    dispatcher_->AttackStr(hero_, false);
    data_.attackStrPressed = false;
}

// Each button is read beside its twin on the aiming stick: a release of one and a press of another in the same frame
// depend on this order.
void ActionReader::ReadAttacks() {
    // Still last frame's value, since ReadRightStick runs later. The aimed actions are therefore
    // first read in the frame after the stick leaves its rest position.
    const bool aiming = data_.RStickActive;
    ReadMain();
    if (aiming) ReadAimedMain();
    ReadStrong();
    if (aiming) ReadAimedStrong();
    ReadSpecial();
    if (aiming) ReadAimedSpecial();
}

void ActionReader::ReadMain() {
    // Being held counts like a new press, so the trigger is raised again in every frame of the
    // hold. The strong attack raises its trigger only on the press.
    if (player_.WentDown("AttackMain") || player_.IsHeld("AttackMain")) {
        data_.WasPressed.Btn_AttackMain.Active();
        data_.attackMainPressed = true;
    }
    if (WasLetGo("AttackMain", data_.attackMainPressed)) ReleaseMain();
}

void ActionReader::ReadAimedMain() {
    if (player_.WentDown("AttackOnRotateMain")) {
        data_.WasPressed.Btn_AttackMain.Active();
        data_.attackMainPressed = data_.needResetAfterRotation = true;
    }
    if (player_.WentUp("AttackOnRotateMain")) {
        ReleaseMain();
        // The two aimed attacks share this flag, so it may drop only when neither is pressed. With
        // both down, lifting the main one leaves true & true = true; lifting the strong one
        // afterwards gives true & false = false.
        data_.needResetAfterRotation &= data_.attackStrPressed;
    }
}

void ActionReader::ReadStrong() {
    if (player_.WentDown("AttackPower")) {
        data_.WasPressed.Btn_AttackPower.Active();
        data_.attackStrPressed = true;
    }
    if (WasLetGo("AttackPower", data_.attackStrPressed)) ReleaseStrong();
}

void ActionReader::ReadAimedStrong() {
    if (player_.WentDown("AttackOnRotatePower")) {
        data_.WasPressed.Btn_AttackPower.Active();
        data_.attackStrPressed = data_.needResetAfterRotation = true;
    }
    if (player_.WentUp("AttackOnRotatePower")) {
        ReleaseStrong();
        data_.needResetAfterRotation &= data_.attackMainPressed;
    }
}

// The special keeps no held flag here: the press starts the block and the release ends it.
void ActionReader::ReadSpecial() {
    if (player_.WentDown("AttackSpecial")) {
        data_.WasPressed.Btn_AttackSpecial.Active();
        dispatcher_->Block(hero_, true);
    }
    if (player_.WentUp("AttackSpecial")) dispatcher_->Block(hero_, false);
}

void ActionReader::ReadAimedSpecial() {
    if (player_.WentDown("AttackOnRotateSpecial")) {
        data_.WasPressed.Btn_AttackSpecial.Active();
        dispatcher_->Block(hero_, true);
        data_.blockWasPressedInRotation = true;
    }
    if (player_.WentUp("AttackOnRotateSpecial")) {
        dispatcher_->Block(hero_, false);
        data_.blockWasPressedInRotation = false;
    }
}

void ActionReader::ReadHeroCommands() {
    if (player_.WentDown("ActionDush")) {
        dispatcher_->Roll(hero_);
        data_.rollButtonPressed = 0;
    }
    if (player_.WentDown("ActionLockOn")) dispatcher_->UpdateTarget(hero_);
    if (player_.WentDown("UIPrevRightTop")) dispatcher_->RightTopBarPrev(player_.Index());
    if (player_.WentDown("UINextRightTop")) dispatcher_->RightTopBarNext(player_.Index());
    for (int slot = 0; slot < Count(kQuickSlots); ++slot) {
        if (!player_.WentDown(kQuickSlots[slot].action)) continue;
        dispatcher_->UseSlotButton(player_.Index(), slot);
        (data_.WasPressed.*kQuickSlots[slot].trigger).Active();
    }
    // The stick has precedence: a press while aiming is ignored, and ReadRightStick clears the
    // flag in each frame that the stick is moved.
    if (player_.WentDown("ActionChangeLockOnPress") && !data_.RStickActive) dispatcher_->tempInverseLockOn = true;
    if (player_.WentUp("ActionChangeLockOnPress")) dispatcher_->tempInverseLockOn = false;
}

void ActionReader::ReadRightStick() {
    if (data_.rotateDirection != Vec2()) {
        data_.RStickActive = true;
        dispatcher_->tempInverseLockOn = false;
        return dispatcher_->Gamepad_ChangeAttackTips(true);
    }
    // From here on the code runs once, in the frame in which the stick comes back to rest.
    if (!std::exchange(data_.RStickActive, false)) return;
    // The aimed actions are no longer read once aiming ends, so their release would go unseen.
    // Attacks still marked as pressed are let go here instead.
    if (std::exchange(data_.needResetAfterRotation, false)) {
        if (data_.attackMainPressed) ReleaseMain();
        if (data_.attackStrPressed) ReleaseStrong();
    }
    if (data_.blockWasPressedInRotation) dispatcher_->Block(hero_, false);
    dispatcher_->Gamepad_ChangeAttackTips(false);
}

void ActionReader::ReadScreenButtons() {
    if (const Ref<GameManager> game = GameManager::Instance) {
        if (player_.WentDown("Inventory")) game->ShowInventory(player_.Index());
        // A key that is both pause and cancel backs out of the inventory instead.
        const bool backingOut = game->screenState == ScreenStates::INVENTORY && player_.WentDown("Cancel");
        if (player_.WentDown("Pause") && !backingOut) game->ShowPauseMenu(player_.Index());
    }
    for (const auto& [action, trigger] : kTriggers) {
        if (player_.WentDown(action)) (data_.WasPressed.*trigger).Active();
    }
    for (const auto& [action, held] : kHolds) {
        // A hold starts only with a press seen here and lasts while the action stays down. A
        // button already down when reading begins gives (false || false) && true = false, and
        // counts only after it is pressed again.
        data_.*held = (data_.*held || player_.WentDown(action)) && player_.IsHeld(action);
    }
    // While the right stick aims, the trigger attacks instead.
    if (player_.WentDown("GamepadUseRightTop") && !data_.RStickActive) data_.RT_pressed = true;
    // Not tied to the stick: a press taken before aiming began stays set until the trigger itself
    // is let go.
    if (!player_.IsHeld("GamepadUseRightTop")) data_.RT_pressed = false;
}

}  // namespace gloam
