/*
 * Flies a thrown weapon out to the hero and back to its thrower, hurting what it meets on the way.
 * Activation starts a flight: OnEnable picks the goal, zeroes the clock and starts TimedDamage.
 * That loop deals the damage around the hammer and also advances `time_`, by which OnFrame decides
 * between going out and coming back. The flight ends when the hammer is near its parent, whose
 * HummerSkillEvent puts it away.
 */
#include "game/ai/bosses/paladin_hummer.h"

#include "game/actors/character.h"
#include "game/ai/bosses/boss_ai_paladin.h"
#include "game/core/game_manager.h"
#include "game/world_objects/container.h"
#include "platform/physics/physics.h"

namespace gloam {

REFLECT(PaladinHummer, Component) {
    FIELDS(hummer, parent, targetFaction, timeToActive, follow);
}

namespace {

// The speed is the distance that is left, times these. They are the pulls of one frame at 60 frames a second taken
// per second, and the spin likewise, so that the throw reads the same at any frame rate.
constexpr float kHomingPull = 50 / 60.f;
constexpr float kThrownPull = 2;
constexpr float kReturnPull = 2.5f;
constexpr float kDegreesPerSecond = 2700;
constexpr float kSqrCatchDistance = 0.5f;
constexpr float kLongestFlightSeconds = 10;

constexpr float kContactPercent = 10;
constexpr float kGrindPercent = 0.5f;
constexpr float kGrindRadius = 1.45f;
constexpr float kGrindSeconds = 0.3f;

}  // namespace

void PaladinHummer::OnEnable() {
    Ref<Character> hero = GameManager::Instance ? GameManager::Instance->Player_Mine() : nullptr;
    if (!hero) hero = Scene::FindComponent<Character>();
    target_ = hero ? hero->Owner() : nullptr;
    // A snapshot for throws that do not home in: the hero can step away from it. With no hero the
    // hammer stays about where it was released.
    targetPos_ = hero ? hero->Position2D() : Position2D();
    time_ = 0;
    rigid_ = GetComponent<Body>();
    Start(TimedDamage());
}

Routine PaladinHummer::TimedDamage() {
    for (;;) {
        // ThrowHammer lengthens this field with every second-phase throw, and the cap keeps the
        // hammer from staying out for more than about 10 seconds.
        timeToActive = std::min(timeToActive, kLongestFlightSeconds);
        for (const Ref<Collider>& near : Physics::OverlapCircleAll(Position2D(), kGrindRadius))
            SendDamage(near, kGrindPercent);
        // The clock moves in steps of 0.3 and before the wait, so a `timeToActive` of 1 is passed
        // on the fourth step, about 0.9 seconds after the start.
        time_ += kGrindSeconds;
        co_await Seconds(kGrindSeconds);
    }
}

void PaladinHummer::OnFrame() {
    hummer->Rotate(kDegreesPerSecond * Time::Delta());
    if (!parent) return Owner()->SetActive(false);
    if (time_ < timeToActive)
        return follow && target_ ? FlyTo(target_->Position2D(), kHomingPull) : FlyTo(targetPos_, kThrownPull);
    FlyTo(parent->Position2D(), kReturnPull);
    // The event is a toggle, and its catch deactivates the hammer. Squared 0.5 is about 0.7 units,
    // which ends the flight before the fading speed makes it crawl.
    if (SqrDistance(parent->Position(), Position()) < kSqrCatchDistance) parent->HummerSkillEvent();
}

void PaladinHummer::FlyTo(Vec2 goal, float pull) {
    // Speed shrinks with the distance left: with a pull of 2, it is 6 at 3 units and 2 at 1 unit.
    rigid_->SetVelocity((goal - Position2D()) * pull);
}

void PaladinHummer::OnTriggerEnter(Ref<Collider> other) {
    SendDamage(other, kContactPercent);
}

void PaladinHummer::SendDamage(Ref<Collider> collider, float percent) const {
    if (!collider) return;
    if (const Ref<Creature> victim = collider->GetComponent<Creature>(); victim && victim->faction == targetFaction) {
        // A share of the victim's full health: with 200, contact takes 20 and each grinding pass
        // takes 1. Containers lose a flat 1 either way.
        victim->SetDamage({.dmg = victim->HP_max() * 0.01f * percent});
    } else if (const Ref<Container> container = collider->GetComponent<Container>()) {
        container->SetDamage(1, false, false, {});
    }
}

}  // namespace gloam
