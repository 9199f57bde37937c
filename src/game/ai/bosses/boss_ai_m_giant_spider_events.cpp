// What the giant spider's animations call: her take-off, her webs and her dust.
#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/ai/bosses/boss_ai_m_giant_spider.h"
#include "game/combat/arrow_controller.h"
#include "game/combat/debuff.h"
#include "platform/physics/collider.h"

namespace gloam {
namespace {

constexpr float kWebRadius = 0.5f;
constexpr float kWebInterval = 0.1f;
constexpr float kStampSeconds = 0.2f;
constexpr float kStampShake = 0.25f;

}  // namespace

// The clip calls this at the moment of take-off. The flag and the stored time must be set
// together, as the jump is measured from that time.
void BossAI_M_GiantSpider::JumpToWaypoint_Start() {
    jumpToWaypoint = true;
    jumpToWaypointProgress = Time::Now();
    // With her colliders off, nothing can touch or stop her on the way, so they have to come back
    // on when the jump ends.
    for (const Ref<Collider>& collider : allColliders) collider->SetEnabled(false);
}

void BossAI_M_GiantSpider::AttackEvent_Dist() {
    // The first phase sends three webs, at -1, 0 and 1. The second adds -0.5 and 0.5, which makes
    // five. The sound plays three times in both.
    for (const float side : {-1.f, 0.f, 1.f}) {
        SpitWeb(side);
        if (secondPhase && side != 0) SpitWeb(side / 2);
        feedback::PlayAt(sfx_webArrow, Position2D());
    }
}

void BossAI_M_GiantSpider::SpitWeb(float sideways) {
    const Ref<ArrowController> web = Instantiate(arrowGo, archPoint->Position())->GetComponent<ArrowController>();
    // Adding a sideways share to the front slants the web: 1 gives 45 degrees, 0.5 about 27.
    LaunchHoming(*web, Front() + Owner()->Right() * sideways, _creature->Damage(), this);
}

void BossAI_M_GiantSpider::SpawnWeb() {
    // Stopping the earlier round first keeps two rounds from laying webs over the same spots.
    webs_.Stop();
    webs_ = Start(LayWebs(webPositions, 6, 10));
}

void BossAI_M_GiantSpider::SpawnWebMini() {
    miniWebs_.Stop();
    miniWebs_ = Start(LayWebs(webPositionsMini, 4, 6));
}

// Whoever is caught hurts himself with his own weapon.
Routine BossAI_M_GiantSpider::LayWebs(std::vector<Ref<SceneObject>> spots, float leastSeconds, float mostSeconds) {
    // The spots are the routine's own copy, because it goes on running long after its caller has
    // returned.
    for (const Ref<SceneObject>& spot : spots) {
        // Creatures are looked for once, just before the web appears. This loop does nothing to
        // those who step in later.
        for (const Ref<Creature>& caught : EnemiesAround(spot->Position2D(), kWebRadius)) {
            caught->SetDamage({.dmg = caught->Damage(), .source = this});
            caught->AddEffect(SlowlyDebuff);
        }
        const float angle = Random::Range(0.f, 360.f);
        feedback::SpawnFor(Random::Range(leastSeconds, mostSeconds), webPrefab, spot->Position(), angle);
        feedback::PlayAt(sfx_webArrow, Position2D());
        co_await Seconds(kWebInterval);
    }
}

void BossAI_M_GiantSpider::SpawnDust(int legIndex) {
    // The index comes from the clip, and one without a leg is ignored altogether: no dust, shake
    // or sound.
    if (!HasIndex(legs, legIndex)) return;
    BossAI::SpawnDust(legs[legIndex]->Center());
    feedback::ShakeAll(kStampSeconds, kStampShake);
    feedback::PlayAt(sfx_hitGroundSound, Position2D());
}

void BossAI_M_GiantSpider::SpawnDustAll() {
    // Each leg brings its own shake and stamp sound, while the fall is heard once.
    for (int leg = 0; leg < Count(legs); ++leg) SpawnDust(leg);
    feedback::PlayNearby(sfx_fallSound);
}

void BossAI_M_GiantSpider::PlaySFX_SecondPhaseScream() const {
    feedback::PlayNearby(sfx_secondPhaseScream);
}

void BossAI_M_GiantSpider::PlaySFX_SpawnWeb() const {
    feedback::PlayAt(sfx_spawnWeb, Position2D());
}

}  // namespace gloam
