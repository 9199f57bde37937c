// Walking, running, aiming, and getting unstuck.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/coop/character_network_controller.h"
#include "game/coop/chat_system.h"
#include "game/core/game_manager.h"
#include "game/player/apex_joystick.h"
#include "game/player/camera_controller.h"
#include "game/player/key_binding.h"
#include "game/player/player_controller.h"
#include "game/player/player_input_manager.h"
#include "game/player/touch_areas.h"
#include "game/ui/settings_manager.h"
#include "platform/animation/animator.h"

namespace gloam {
namespace {

constexpr float kStaminaToRun = 0.5f;
constexpr float kRunningView = 1.12f;
constexpr float kGuardZoomRate = 0.06f;
constexpr float kRunZoomRate = 0.042f;
constexpr float kWalkZoomRate = 0.12f;

// A squared distance, so targets are picked up to about 9.95 units away.
constexpr float kMouseTargetSqrRange = 99;
// Counted in calls of PickTargetAhead, which come at most once a frame, so the time it spans
// depends on the frame rate.
constexpr int kMissesBeforeLettingGo = 32;
constexpr float kRetargetSeconds = 0.5f;
constexpr float kArenaLockRange = 1.4f;
// Multiplies a squared range, as kArenaLockRange does, so the distance itself grows by only about
// 1.14.
constexpr float kLockSlack = 1.3f;

constexpr float kStuckCheckSeconds = 1;
constexpr float kFootprint = 0.05f;
// One check comes each kStuckCheckSeconds, so this is a wait of about twenty seconds.
constexpr int kChecksBeforeEscape = 20;
constexpr float kEscapeDistance = 1.2f;
constexpr float kEscapeGrowth = 0.2f;

// Only mobs carry the mark; a target of another sort of Creature is left as it is.
void Mark(Ref<Creature> target, bool selected, bool withTorch) {
    if (const Ref<Mob> mob = target.As<Mob>()) mob->UpdateTargetProperties(selected, withTorch);
}

// Without a KeyBinding the caller gets a shared, motionless input that lives as long as the
// program, so the returned reference needs no null check.
const InputData& InputOf(int playerID) {
    static const InputData idle;
    return KeyBinding::Instance ? KeyBinding::Instance->InputData(playerID) : idle;
}

// GameManager must exist. OnFrame makes sure of that before any of its helpers ask.
InputTypes InputType() {
    return GameManager::Instance->inputType();
}

}  // namespace

void PlayerController::OnFrame() {
    const Ref<GameManager> game = GameManager::Instance;
    if (!controlled || !game) return;
    // The controller and its creature are set up on the first controlled frame, before any input
    // is read on their behalf.
    if (!_creature->initialed) {
        Init();
        _creature->Init();
    }
    if (InputType() == InputTypes::STICK && !stick_) stick_ = ApexJoystick::GetApexJoystick("Movement");
    if (game->screenState == ScreenStates::INVENTORY || game->screenState == ScreenStates::DEATHSCREEN) return;

    ReadMovement();
    // A paused game still reads the direction, but neither the run latch nor the zoom moves on.
    if (Time::Scale() > 0) {
        UpdateRun();
        RequestZoom();
    }
    // Aim takes any target it finds as present, so one that has been switched off must be let go
    // first.
    if (playerTarget && !playerTarget->Owner()->ActiveInHierarchy()) playerTarget = {};
    // A running hero faces the way he runs, which OnPhysicsStep sees to.
    if (!run) Aim();
    UpdateTick();
}

void PlayerController::ReadMovement() {
    _direction = PlayerInputManager::IsInputTaken() ? Vec2() : InputOf(playerID).movementDirection;
    // The on-screen stick and arrows belong to the first player alone, and they add to what the
    // key bindings gave.
    if (playerID != 0) return;
    if (InputType() == InputTypes::STICK && stick_) {
        _direction += {stick_->GetHorizontalAxis(), stick_->GetVerticalAxis()};
    } else if (InputType() == InputTypes::ARROWS && MovementArrows::Instance) {
        _direction += MovementArrows::Instance->Direction();
    }
}

// A stick with stickRun set decides by itself, and one without it leaves the choice to the run
// area, as the arrows do. Other inputs use the bound button, which counts only on the game screen.
bool PlayerController::IsRunAsked() const {
    const bool onRunArea = RightPanel::Instance && RightPanel::Instance->isRunPressed();
    if (InputType() == InputTypes::STICK && stick_ && playerID == 0) return stick_->stickRun ? stick_->run : onRunArea;
    if (InputType() == InputTypes::ARROWS) return onRunArea;
    return InputOf(playerID).runButtonPressed && GameManager::Instance->screenState == ScreenStates::GAME;
}

void PlayerController::UpdateRun() {
    const bool asked = IsRunAsked();
    // A latch against stuttering at the end of stamina. Once stamina falls to 0.5 with run held,
    // the latch stays set even when stamina climbs back to 3; only letting go clears it, and the
    // next press runs again.
    runNeedReset_ = asked && (runNeedReset_ || _creature->ST_cur() <= kStaminaToRun);
    run = asked && !runNeedReset_;
}

void PlayerController::RequestZoom() {
    const Ref<CameraController> cameras = CameraController::Instance;
    if (!cameras) return;
    // Guarding, the special and stealth come before running, so a hero who does both gets the
    // FOV_mod view.
    if (IsBlocking() || anim->GetBool("WizSpecial") || stealth) {
        cameras->LerpOrthographicSize(playerID, Hero()->FOV_mod(), kGuardZoomRate);
    } else if (run) {
        cameras->LerpOrthographicSize(playerID, Hero()->FOV_normal() * kRunningView, kRunZoomRate);
    } else {
        cameras->LerpOrthographicSize(playerID, Hero()->FOV_normal(), kWalkZoomRate);
    }
}

void PlayerController::Aim() {
    const bool automatic = SettingsManager::AutoLockOn();
    const bool inverted = Creature::PIM()->tempInverseLockOn;
    const bool hasMouse = InputType() == InputTypes::PC && playerID == 0;
    // The mouse aims when there is no target, or when the setting and its temporary inversion
    // cancel out: both on or both off.
    if (hasMouse && (!playerTarget || automatic == inverted) && Time::Scale() > 0 && canMove) return AimWithMouse();

    const bool hasPad = InputType() == InputTypes::GAMEPAD;
    // On a gamepad the inversion flips the setting either way, so on plus inverted means unlocked.
    // Elsewhere the inversion can only add a lock.
    const bool locked = hasPad ? automatic != inverted : automatic || inverted;
    const InputData& input = InputOf(playerID);
    // Pushing the right stick overrides the lock for as long as it is held.
    if (playerTarget && locked && !input.RStickActive) return RotateToTarget(true);
    Rotate(hasPad && !IsZero(input.rotateDirection) ? input.rotateDirection : _direction);
}

void PlayerController::AimWithMouse() {
    const Vec2 mouse = CameraController::Instance->cam()->ScreenToWorld(KeyBinding::MousePosition());
    GameManager::Instance->mouseWorldPosition = mouse;
    const Vec2 toMouse = mouse - Position2D();
    // The ray goes along the facing the hero already has, as Rotate comes afterwards, and it ends
    // at the cursor's distance, so an enemy beyond the cursor is not picked.
    PickTargetAhead(toMouse.Length());
    Rotate(toMouse.Normalized());
}

void PlayerController::PickTargetAhead(float reach) {
    Ref<Creature> nearest;
    float nearestSqr = kMouseTargetSqrRange;
    for (const RayHit& hit : Physics::RaycastAll(Position2D(), Owner()->Right(), reach, targets)) {
        const Ref<Creature> other = hit.collider->GetComponent<Creature>();
        if (!other || other->faction == _creature->faction) continue;
        const float sqrDistance = SqrDistance(other->Position(), Position());
        // Starting the best distance at the limit makes one comparison serve both purposes.
        // Squared distances of 64, 25 and 36 give 64, then 25, and 36 is dropped. The obstacle
        // test comes last and runs only for candidates near enough to win.
        if (sqrDistance >= nearestSqr || ObstacleToTarget(other->Position2D(), true)) continue;
        nearest = other;
        nearestSqr = sqrDistance;
    }
    // A brief miss keeps the old target. The counter lets 32 misses pass, and the 33rd falls
    // through and clears the target. It goes back to zero only when something is hit.
    if (!nearest && framesWithoutMouseTarget_ < kMissesBeforeLettingGo) {
        ++framesWithoutMouseTarget_;
        return;
    }
    if (nearest) framesWithoutMouseTarget_ = 0;
    // The old target is unmarked before the new one is marked. When both are the same creature,
    // the other order would leave it unmarked.
    Mark(std::exchange(playerTarget, nearest), false, false);
    Mark(nearest, true, _creature->torch);
}

void PlayerController::OnPhysicsStep() {
    const Ref<GameManager> game = GameManager::Instance;
    if (!controlled || !game) return;
    // Off the game screen the hero is given a zero movement, so that he does not keep walking on
    // his last direction.
    if (game->screenState != ScreenStates::GAME) return Move({});

    Move(_direction);
    if (run) {
        Rotate(_direction);
    } else if (Time::Now() > nextRotate_ && SettingsManager::AutoLockOn()) {
        RotateToTarget(false);
        nextRotate_ = Time::Now() + kRetargetSeconds;
    }
    KeepTargetInRange();
    TickCompanions(Pets);
    TickCompanions(SpawnedMobs);
    if (Time::Now() <= nextStablePos_) return;
    nextStablePos_ = Time::Now() + kStuckCheckSeconds;
    CheckStablePosition();
    EndChatState();
}

void PlayerController::KeepTargetInRange() {
    const GameManager& game = *GameManager::Instance;
    const bool inArena = game.BossArena && game.location != Locations::tutorial;
    const float sqrRange = attackRotateRange * attackRotateRange * (inArena ? kArenaLockRange : 1);
    // The slack keeps a target from being swapped at the very edge. With a range of 5 the target
    // is held up to a squared distance of 25 * 1.3 = 32.5, about 5.7 units; in an arena up to
    // 45.5, about 6.7 units.
    const bool held = playerTarget && playerTarget->Owner()->ActiveInHierarchy() &&
                      SqrDistance(playerTarget->Position(), Position()) <= sqrRange * kLockSlack;
    if (!held) UpdTarget();
}

// The list is walked by index, since a tick may add to it or take from it.
void PlayerController::TickCompanions(const std::vector<Ref<SceneObject>>& companions) {
    for (size_t i = 0; i < companions.size(); ++i) {
        // A null entry means the list is stale, so this pass ends there and the list is refreshed.
        // The companions behind it get their tick on a later step.
        if (!companions[i]) return UpdateSpawnedMobsList();
        const Ref<AIController> brain = companions[i]->GetComponent<AIController>();
        if (!brain || !brain->Owner()->ActiveInHierarchy()) continue;
        brain->Guarded([&] {
            brain->FixedUpdateTick();
            brain->_creature->FixedUpdateTick();
        });
    }
}

void PlayerController::EndChatState() {
    if (!GameManager::isConnected() || ChatSystem::IsFocused()) return;
    const Ref<CharacterNetworkController> network = Hero()->NetEntityCharacter();
    // Only a chatting state is ended here, so a hero marked as asleep is not woken by it.
    if (network && network->IsAttached() && network->State().GameState() == CharacterNetworkController::kChat) {
        network->ChangeGameState(CharacterNetworkController::kPlaying);
    }
}

// Tests a tiny circle around the point, not the hero's whole body.
bool PlayerController::IsFree(Vec2 point) const {
    return !Physics::OverlapCircle(point, kFootprint, obstaclesLayer);
}

void PlayerController::ResetLastStablePosition() {
    notStableCounter_ = 0;
    needResetPos_ = false;
    lastStablePosition_.reset();
}

// Rescue takes two blocked checks in a row. The first finds a place and sets needResetPos_; the
// second, about a second later, moves the hero there. If he has come free in between, everything
// is reset and his present place is remembered instead.
void PlayerController::CheckStablePosition() {
    if (IsFree(Position2D())) {
        ResetLastStablePosition();
        lastStablePosition_ = Position2D();
        return;
    }
    if (needResetPos_ && lastStablePosition_) Owner()->SetPosition(*lastStablePosition_);
    FindStablePosition();
}

// Where the hero last stood free; failing that a partner's place; failing that, after a long wait, any free point.
void PlayerController::FindStablePosition() {
    const auto adoptIfFree = [this](Vec2 point) {
        // A blocked point changes nothing, so an earlier find stays in force.
        if (!IsFree(point)) return;
        lastStablePosition_ = point;
        needResetPos_ = true;
    };
    const Ref<GameManager> game = GameManager::Instance;
    if (lastStablePosition_ && IsFree(*lastStablePosition_)) {
        needResetPos_ = true;
    } else if (game && game->playerList.size() > 1) {
        // Each partner standing free replaces the one before, so the last of them in the list is
        // used.
        for (const Ref<Character>& partner : game->playerList) {
            if (partner && partner != Hero() && partner->Owner()->ActiveInHierarchy())
                adoptIfFree(partner->Position2D());
        }
    } else {
        // Only this branch counts towards the random escape; a check that finds a remembered place
        // or looks to partners adds nothing.
        ++notStableCounter_;
    }
    if (notStableCounter_ <= kChecksBeforeEscape) return;
    // The ring widens with every further check. The 21st gives 1.2 + 0.2 * 1 = 1.4 units, the 30th
    // 1.2 + 0.2 * 10 = 3.2. Normalizing puts the point on the ring itself, in a random direction.
    const float distance = kEscapeDistance + kEscapeGrowth * (notStableCounter_ - kChecksBeforeEscape);
    adoptIfFree(Position2D() + Random::InsideUnitCircle().Normalized() * distance);
}

}  // namespace gloam
