// What the champions of the floors and the masters of the lairs share: each physics step they size up one target and
// answer with an animator trigger or a few steps.
#pragma once

#include "game/actors/hit.h"
#include "game/ai/bosses/boss_ai.h"

namespace gloam {

class Duellist : public BossAI {
public:
    void OnFrame() override;
    // An animation event.
    void PlaySound(Shared<AudioClip> clip) const;

protected:
    // Where a point lies as the boss sees it.
    struct Sighting {
        Vec2 point;
        float sqrDistance = 0;
        float signedAngle = 0;  // from the boss's front; positive to its right
        float angle = 0;
        bool blocked = false;
    };

    // An animator trigger, and the seconds for which no further attack follows it.
    struct Maneuver {
        const char* trigger;
        float rest;
    };

    static constexpr float kAnimatorDamping = 0.1f;

    explicit Duellist(GlobalDirection front = GlobalDirection::Right) : front_(front) { forwardDirection = front; }

    static bool IsDue(float stamp) { return Time::Now() > stamp; }
    static float In(float seconds) { return Time::Now() + seconds; }
    static float InBetween(float least, float most) { return In(Random::Range(least, most)); }

    // The first frame of a champion, who fights from the start.
    void BeginAsChampion();
    // Locks the hero's aim on the boss and starts the music.
    void Challenge(Ref<PlayerController> hero);
    void ChallengeLocalHero();

    Vec2 Front() const;
    Vec2 InFront(float distance) const { return Position2D() + Front() * distance; }
    Sighting Sight(Vec3 point) const;
    Sighting SightTarget() const { return Sight(_target->Position()); }
    void FaceTarget() { RotateToTarget(front_); }
    void Approach(const Sighting& goal, bool turnAlongWay) { MoveMain(goal.point, goal.sqrDistance, turnAlongWay); }
    bool CanAttack() const { return IsDue(nextAttack); }
    void Perform(const Maneuver& maneuver);
    // True when it has tried to walk through something that it can break.
    bool IsObstructed();

    void Ease(std::string_view parameter, float value, float seconds = kAnimatorDamping) const;
    // The walk as the boss sees it: x along its own right axis and y along its up axis.
    Vec2 OwnVelocity() const;
    void AnimateStride(Vec2 stride) const;
    void StandStill();

    std::vector<Ref<Creature>> EnemiesAround(Vec2 centre, float radius) const;
    // Sends a fresh projectile off, to home in on the target.
    void LaunchHoming(ArrowController& projectile, Vec2 direction, float damage, const HitSource& source) const;
    // A strong shot that every peer sees.
    Ref<ArrowController> Shoot(Ref<SceneObject> projectile, Vec2 from, Vec2 direction, c::Factions side, float share);
    // Throws a weapon that has an ArrowForTrap straight ahead.
    Ref<SceneObject> Hurl(Ref<SceneObject> weapon, Vec3 from, float angle, int damageFactor);

private:
    GlobalDirection front_;
};

}  // namespace gloam
