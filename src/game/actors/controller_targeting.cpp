// Facing, the hero's automatic target, and the line of sight.
#include "game/actors/actor_rules.h"
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/core/game_manager.h"
#include "game/player/player_input_manager.h"
#include "game/ui/settings_manager.h"
#include "platform/navigation/path_agent.h"

namespace gloam {
namespace {

// Share of the angle that Rotate covers in one call, before staing and speed_rotate scale it.
// Elapsed time plays no part, so the turning speed depends on how often Rotate is called.
constexpr float kTurnPerCall = 0.025f;
constexpr float kSearchMargin = 1.2f;

bool InverseKeyHeld() {
    return Creature::PIM() && Creature::PIM()->tempInverseLockOn;
}

// The key inverts the setting for as long as it is held.
bool LockIsInEffect() {
    return SettingsManager::AutoLockOn() != InverseKeyHeld();
}

void Mark(Ref<Creature> target, bool selected, bool withTorch) {
    if (const Ref<Mob> mob = target.As<Mob>()) mob->UpdateTargetProperties(selected, withTorch);
}

Ref<SceneObject> NearestEnemy(const Controller& seeker, Vec2 centre) {
    const Ref<GameManager> manager = GameManager::Instance;
    const bool inArena = manager && manager->BossArena && manager->location != Locations::tutorial;
    // Twice the reach in a boss arena outside the tutorial: a rotate range of 5 gives 6, or 12 in
    // the arena.
    const float radius = seeker.attackRotateRange * kSearchMargin * (inArena ? 2 : 1);

    Ref<SceneObject> nearest;
    float nearestSqr = kInfinity;
    for (const Ref<Creature>& other : ComponentsAround<Creature>(centre, radius, seeker.targets)) {
        if (!other->lockAsTarget || other->faction == seeker._creature->faction) continue;
        const float sqrDistance = SqrDistance(other->Position(), centre);
        // Distance is measured from the centre, but the sight line runs from the seeker itself.
        // The distance test goes first, so a line is cast only for candidates nearer than the best
        // so far; at equal distance the earlier one stays.
        if (sqrDistance >= nearestSqr || seeker.ObstacleToTarget(other->Position2D(), true)) continue;
        nearestSqr = sqrDistance;
        nearest = other->Owner();
    }
    return nearest;
}

}  // namespace

void Controller::Rotate(Vec2 direction) {
    if (IsZero(direction) || !canRotate || !canMove || Time::Scale() == 0) return;
    const auto* brain = dynamic_cast<AIController*>(this);
    // While the agent does the turning, the angle is left to it, so the two don't pull against
    // each other.
    if (brain && brain->_ai && brain->_ai->enableRotation) return;
    Owner()->SetAngle(LerpAngle(Owner()->Angle(), direction.Angle(), staing * speed_rotate * kTurnPerCall));
}

void Controller::RotateTo(Vec2 position) {
    if (Time::Scale() == 0 || !canMove) return;
    Owner()->SetAngle(LerpAngle(Owner()->Angle(), (position - Position2D()).Angle(), Time::Delta() * speed_rotate));
}

void Controller::RotateToTarget(bool rotate) {
    if (Time::Scale() == 0 || !canMove) return;
    // Happens even when rotate is false, so the player's target and its mark stay current without
    // a turn.
    if (IsPlayer() && LockIsInEffect()) SetTarget();
    if (rotate && target) RotateTo(target->Position2D());
}

void Controller::SetTarget(Vec2 offset) {
    if (!_creature->alive) {
        playerTarget = {};
        target = {};
        return;
    }
    target = NearestEnemy(*this, Position2D() + offset);
    // Unmarking must come before the marking below: when the same creature is chosen again, the
    // reverse order would leave it unmarked.
    Mark(playerTarget, false, false);
    if (!InverseKeyHeld() && !SettingsManager::AutoLockOn()) target = {};
    if (!Owner()->HasTag("Player")) return;
    playerTarget = target ? target->GetComponent<Creature>() : nullptr;
    Mark(playerTarget, true, _creature->torch);
}

void Controller::UpdTarget(Vec2 offset) {
    if (LockIsInEffect()) Mark(std::exchange(playerTarget, {}), false, false);
    SetTarget(offset);
}

bool Controller::ObstacleToTarget(Vec2 point, bool checkOnlyView) const {
    // The view check is the stricter one: something on destrObstaclesLayer blocks it but does not
    // count when checkOnlyView is false.
    const LayerMask layers = checkOnlyView ? obstaclesLayer | destrObstaclesLayer : obstaclesLayer;
    return Physics::AnythingOnLine(Position2D(), point, layers);
}

bool Controller::ObstacleToTarget(Vec2 point, bool checkOnlyView, Physics::LineMemory& memory) const {
    const LayerMask layers = checkOnlyView ? obstaclesLayer | destrObstaclesLayer : obstaclesLayer;
    return Physics::AnythingOnLine(Position2D(), point, layers, memory);
}

}  // namespace gloam
