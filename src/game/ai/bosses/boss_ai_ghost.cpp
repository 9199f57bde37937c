/*
 * Fights by drifting towards the target, clawing within reach and casting a skill whenever its
 * clock allows. SetUp prepares the level, the health and the orb ring, and both the frame and the
 * physics step do nothing until FightStarted is set. The physics step only triggers a skill's
 * animation; for the ring and the burst, animation events then do the work. Claws and skills wait
 * on separate clocks, nextAttack and circleOrbsTime, so neither rest delays the other.
 */
#include "game/ai/bosses/boss_ai_ghost.h"

#include "game/actors/feedback.h"
#include "game/actors/mob.h"
#include "game/combat/arrow_controller.h"
#include "game/core/file_based_prefs.h"
#include "platform/animation/animator.h"

namespace gloam {

REFLECT(BossAI_Ghost, BossAI) {
    FIELDS(circleParent, circleOrb, circleOrbsTimeActive, circleOrbsTimeNext);
    METHODS(InstanceExpl, ExplEffect, UseSkill);
}

namespace {

constexpr std::string_view kCounter = "GhostBoss";
constexpr float kHealthPerHeroDamage = 6;
constexpr float kHeroArrivalSeconds = 0.05f;
constexpr float kFirstSkillDelay = 10;

constexpr float kReachMargin = 0.5f;
constexpr float kHoverDistance = 2;
constexpr float kRingAboveRoll = 0.8f;
constexpr float kVolleyAboveRoll = 0.2f;
constexpr float kCastingShareOfRest = 0.2f;
constexpr int kLastYoungLevel = 3;

constexpr float kEffectSeconds = 2;
constexpr float kBurstRadius = 4;
constexpr float kBurstDamage = 1.5f;
constexpr float kBurstPush = 2;
constexpr float kBurstShakeSeconds = 0.8f;
constexpr float kBurstShake = 0.12f;

constexpr float kInnerRingBelowHealth = 0.4f;
constexpr float kInner = 1.3764944f;
constexpr float kInnerDepth = 0.45883146f;
constexpr Vec3 kOuterOrbs[] = {{0, -3, 1}, {-3, 0, 1}, {0, 3, 1}, {3, 0, 1}};
constexpr Vec3 kInnerOrbs[] = {{-kInner, -kInner, kInnerDepth},
                               {-kInner, kInner, kInnerDepth},
                               {kInner, kInner, kInnerDepth},
                               {kInner, -kInner, kInnerDepth}};

}  // namespace

BossAI_Ghost::BossAI_Ghost() : StoryBoss({kCounter, "ach_ghostBoss", "tombEndless", "waterDung"}) {}

Routine BossAI_Ghost::SetUp() {
    TakeLevel(FileBasedPrefs::GetInt(kCounter));
    GrowHealth();
    co_await Seconds(kHeroArrivalSeconds);
    MatchHero(kHealthPerHeroDamage);
    // Once detached, the ring no longer moves with the boss by itself, and OnFrame has to carry it
    // along.
    circleParent->SetParent({});
    circleParent->DestroyChildren();
    co_await Introduce();
    // Set after the introduction, so the ten seconds do not run out while it plays.
    circleOrbsTime = Time::Now() + kFirstSkillDelay;
}

void BossAI_Ghost::OnFrame() {
    if (!FightStarted) return;
    UpdateStatsUI();
    circleParent->SetPosition(Position());
    EndIfSpent();
    if (_target) FaceTarget();
    DecayDamageLimit();
}

void BossAI_Ghost::OnPhysicsStep() {
    if (!FightStarted || !BeginStep()) return;
    const Vec2 way = _target->Position2D() - Position2D();
    // With an attackDistance of 1.5 and an attackRange of 1, the reach is 1.5 + 0.5 - 0.5 = 1.5
    // units.
    const float reach = mob->attackDistance + mob->attackRange / 2 - kReachMargin;
    // A claw within reach ends the step, so it goes ahead of a skill that is due.
    if (way.Length() <= reach && Time::Now() >= nextAttack) return Claw();

    if (Time::Now() > circleOrbsTime) StartSkill();
    // Starting a skill does not end the step, so the boss may still move or claw in it. Within the
    // hover distance it stops drifting and claws as soon as it may, even if the reach is shorter.
    if (way.Length() > kHoverDistance) {
        Move(way.Normalized());
    } else if (Time::Now() > nextAttack) {
        Claw();
    }
}

void BossAI_Ghost::Claw() {
    Attack(attack::kWarriorSpeed1);
    nextAttack = Time::Now() + mob->attackCD;
}

// The ring and the burst set the full rest themselves, when their animation comes to it.
void BossAI_Ghost::StartSkill() {
    // The thresholds give the ring 20 percent, the volley 60 and the burst the remaining 20.
    const float roll = Random::Value();
    if (roll > kRingAboveRoll) {
        anim->SetTrigger("Skill");
    } else if (roll > kVolleyAboveRoll) {
        multiArch = VolleySize();
        anim->SetTrigger("Arch");
    } else {
        anim->SetTrigger("Expl");
    }
    // With the default of 15 this is 3 seconds, which keeps the following steps from triggering
    // another skill before the animation gets going.
    circleOrbsTime = Time::Now() + circleOrbsTimeNext * kCastingShareOfRest;
}

int BossAI_Ghost::VolleySize() const {
    // Up to level 3 the volley has 3 shots above 60 percent health and 5 from there down. Higher
    // levels get 5 above half and 7 from there down.
    if (mob->lvl <= kLastYoungLevel) return HealthAbove(0.6f) ? 3 : 5;
    return HealthAbove(0.5f) ? 5 : 7;
}

void BossAI_Ghost::RestAfterSkill() {
    // With the default of 15 the rest lasts from 9 to 21 seconds, longer than the 8 that an orb
    // lives by default.
    circleOrbsTime = Time::Now() + circleOrbsTimeNext * Random::Range(0.6f, 1.4f);
}

void BossAI_Ghost::InstanceExpl() {
    RestAfterSkill();
    if (const auto effect = feedback::SpawnFor(kEffectSeconds, fireExpl, Position())) effect->SetParent(Owner());
}

void BossAI_Ghost::ExplEffect() {
    Blast(kBurstRadius, LayerMask::All(),
          {.dmg = mob->attackDamage * kBurstDamage, .notPlayerDamage = true, .source = this}, kBurstPush);
    feedback::ShakeAll(kBurstShakeSeconds, kBurstShake);
}

void BossAI_Ghost::UseSkill() {
    RestAfterSkill();
    SkillCircleOrbs();
}

void BossAI_Ghost::SkillCircleOrbs() {
    // Orbs left from the last ring are removed first, so two rings never add up.
    circleParent->DestroyChildren();
    for (const Vec3 offset : kOuterOrbs) RaiseOrb(offset);
    // Below 40 percent health the second four join, which makes eight orbs.
    if (!HealthBelow(kInnerRingBelowHealth)) return;
    for (const Vec3 offset : kInnerOrbs) RaiseOrb(offset);
}

// An orb is a projectile that is never launched: it hurts whoever the ring carries it into.
void BossAI_Ghost::RaiseOrb(Vec3 offset) {
    // The orb is turned to point outwards: an offset of (0, -3) gives -90 degrees.
    const Ref<SceneObject> orb = Instantiate(circleOrb, Position() + offset, offset.XY().Angle(), circleParent);
    feedback::SpawnFor(kEffectSeconds, mob->bloodParticle, orb->Position());
    ArrowController& missile = *orb->GetComponent<ArrowController>();
    missile.source = this;
    missile.inited = true;
    Destroy(orb, circleOrbsTimeActive);
}

}  // namespace gloam
