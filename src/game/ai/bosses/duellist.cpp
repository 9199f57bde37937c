/*
 * Supplies the shared moves of bosses that duel a single target: opening the fight, measuring
 * where a point lies, triggering an attack, and shooting or throwing. A derived boss takes a
 * Sighting, decides on it, and answers with Perform or a movement. Pauses are kept as time stamps,
 * so Perform writes `nextAttack` and CanAttack compares it with the clock. The front direction
 * given at construction underlies both the measured angles and the path of a thrown weapon.
 */
#include "game/ai/bosses/duellist.h"

#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/feedback.h"
#include "game/actors/mob.h"
#include "game/combat/arrow_controller.h"
#include "game/coop/custom_network.h"
#include "game/player/player_controller.h"
#include "game/ui/music_controller.h"
#include "game/world_objects/arrow_for_trap.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_clip.h"
#include "platform/navigation/path_agent.h"

namespace gloam {

REFLECT(Duellist, BossAI) {
    METHODS(PlaySound);
}

void Duellist::OnFrame() {
    UpdateStatsUI();
    DecayDamageLimit();
}

void Duellist::PlaySound(Shared<AudioClip> clip) const {
    feedback::PlayAt(clip, Position2D());
}

// StartFight comes last, when the mob, the animation speed and `staing` are already in place.
void Duellist::BeginAsChampion() {
    CheckHero();
    Initialize();
    mob = GetComponent<Mob>();
    anim->SetFloat("animSpeed", animSpeed);
    staing = 1;
    isHero = true;
    StartFight();
}

// `hero` may be null: the boss then has no `targetPC`, but the music still changes.
void Duellist::Challenge(Ref<PlayerController> hero) {
    mob = GetComponent<Mob>();
    targetPC = hero;
    if (hero) hero->playerTarget = mob;
    if (MusicController::Instance) MusicController::Instance->ChangeState(MusicController::MUSIC_STATE::BOSS);
}

void Duellist::ChallengeLocalHero() {
    const Ref<Character> hero = LocalHero();
    // Without a local hero it takes whatever PlayerController the scene holds, possibly none,
    // which Challenge accepts.
    Challenge(hero ? hero->Player() : Scene::FindComponent<PlayerController>());
}

Vec2 Duellist::Front() const {
    if (front_ == GlobalDirection::Right) return Facing();
    // Every direction other than Right and Up is treated as down.
    return front_ == GlobalDirection::Up ? Owner()->Up() : -Owner()->Up();
}

// The distance is taken between the full 3D positions, so a difference in depth counts, while the
// angle and the blocked test use x and y alone. A signed angle of -30 is stored beside a plain 30.
Duellist::Sighting Duellist::Sight(Vec3 point) const {
    const float signedAngle = SignedAngle(point.XY() - Position2D(), Front());
    return {point.XY(), SqrDistance(Position(), point), signedAngle, std::abs(signedAngle), IsBlocked(point.XY())};
}

void Duellist::Perform(const Maneuver& maneuver) {
    anim->SetTrigger(maneuver.trigger);
    nextAttack = In(maneuver.rest);
}

bool Duellist::IsObstructed() {
    // The timer is tested first, so ObstacleDestroyed is not called before it is due.
    return IsDue(obstDestTimer_) && ObstacleDestroyed();
}

// Damped over `seconds`, so one call moves the parameter only part of the way. Call it every step
// until the value is reached.
void Duellist::Ease(std::string_view parameter, float value, float seconds) const {
    anim->SetFloat(parameter, value, seconds, Time::Delta());
}

Vec2 Duellist::OwnVelocity() const {
    // Turning back by the boss's own angle makes the result relative to it: at 90 degrees, a world
    // velocity of (0, 2) becomes (2, 0). Without a path agent the result is zero.
    return _ai ? _ai->Velocity().Rotated(-Owner()->Angle()) : Vec2{};
}

void Duellist::AnimateStride(Vec2 stride) const {
    Ease("MoveSpeed", stride.x);
    Ease("StrafeSpeed", stride.y);
}

void Duellist::StandStill() {
    Halt();
    AnimateStride({});
}

std::vector<Ref<Creature>> Duellist::EnemiesAround(Vec2 centre, float radius) const {
    auto found = ComponentsAround<Creature>(centre, radius, targets);
    // The layer search can also find allies and the boss itself, and the faction test removes
    // them.
    std::erase_if(found, [this](const Ref<Creature>& other) { return other->faction == _creature->faction; });
    return found;
}

// `damage` goes through as given. Unlike Shoot, this applies neither the creature's damage nor
// `attackDamageMod`.
void Duellist::LaunchHoming(ArrowController& projectile, Vec2 direction, float damage, const HitSource& source) const {
    projectile.Init({.direction = direction, .parent = _creature->faction, .dmg = damage, .source = source});
    projectile.followTarget = _target;
}

Ref<ArrowController> Duellist::Shoot(Ref<SceneObject> projectile, Vec2 from, Vec2 direction, c::Factions side,
                                     float share) {
    const Ref<ArrowController> shot = CustomNetwork::Instantiate(projectile, from)->GetComponent<ArrowController>();
    shot->Init({.direction = direction,
                .parent = side,
                .dmg = _creature->Damage() * share * attackDamageMod,
                .stunMod = attackStunningMod,
                .strAttack = true,
                .source = this});
    return shot;
}

// `angle` sets just the starting pose, while the flight follows Front().
Ref<SceneObject> Duellist::Hurl(Ref<SceneObject> weapon, Vec3 from, float angle, int damageFactor) {
    const Ref<SceneObject> thrown = Instantiate(weapon, from, angle);
    const Ref<ArrowForTrap> flight = thrown->GetComponent<ArrowForTrap>();
    flight->InitDontRotate(Front());
    // The fraction is cut before the multiplication: 12.9 with a factor of 3 gives 36, not 38.
    flight->damage = TruncateToInt(_creature->Damage()) * damageFactor;
    flight->ParentController = this;
    return thrown;
}

}  // namespace gloam
