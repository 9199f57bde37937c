// The continuous attack: a gaze, a jet or a drain that a monster holds on its target for a while.
#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/ai/ai_controller.h"
#include "game/combat/debuff.h"
#include "game/core/draws.h"
#include "game/world_objects/container.h"
#include "platform/physics/physics.h"
#include "platform/render/line_renderer.h"

namespace gloam {
namespace {

// Holds a lasting attack on a target as a routine made of repeated passes. UseContinusAttack works
// as a switch: it starts ContinusAttackCoroutine, or cuts it short if it is running. A pass slows
// the monster, turns it towards its target, gathers colliders with BeamHits and hands them to
// StrikeWithBeam. The flag continusAttack ties the parts together, and EndContinusAttack puts the
// pace, the turning speed and the effect back, whichever way the beam ends.
constexpr float kAimTolerance = 10;
constexpr float kTurnSpeed = 0.75f;
constexpr float kPace = 0.25f;
constexpr float kActionFactor = 0.22f;
// A pass deals one twelfth of a blow, so a creature with a damage of 60 takes 5 from each enemy
// per pass.
constexpr float kPassesPerBlow = 12;
constexpr float kDamageToAllies = 0.1f;
constexpr float kClosingLeadSeconds = 0.3f;
constexpr float kClosingEffectSeconds = 5;
constexpr float kRestFactor = 2.5f;

// Poison and stone build up in their gauges first.
void Afflict(Creature& victim, const Shared<Debuff>& debuff) {
    if (victim.BuffsContains(debuff, false)) return;
    switch (debuff->debuffType) {
        case DebuffTypes::Pertification: return victim.AddPetrification(debuff);
        case DebuffTypes::Poison: return victim.AddPoison(debuff);
        default: return victim.AddEffect(debuff);
    }
}

}  // namespace

void AIController::UseContinusAttack(float angle, float sqrDistance) {
    if (continusAttack) {
        // A stopped routine does not reach its own last line, so the clean-up has to be called by
        // hand here. Without it the monster would stay slowed and the effect would stay visible.
        CA.Stop();
        EndContinusAttack();
    } else if (angle < kAimTolerance && sqrDistance < 2 * CA_distance) {
        CA = Start(ContinusAttackCoroutine());
    }
}

// The beam lasts for as long as the skills are held back.
Routine AIController::ContinusAttackCoroutine() {
    continusAttack = true;
    feedback::Show(CA_effectGO, true);
    // This sets the beam's length: with useSkillCD at 4 it holds for 2 to 5.6 seconds.
    RestSkills(useSkillCD * Random::Range(0.5f, 1.4f));
    bool closed = false;
    while (Time::Now() < curUseSkillTime && _target) {
        // The flag can be cleared during the wait. Leaving without EndContinusAttack then avoids
        // setting the long rest a second time.
        if (!continusAttack) co_return;
        // Written again on each pass, so a change made elsewhere during the wait lasts only until
        // the next one.
        speed_rotate = kTurnSpeed;
        speed_mod = kPace;
        staing = kActionFactor;
        Rotate(_target->Position2D() - Position2D());

        const std::vector<Ref<Collider>> hits = BeamHits();
        for (int index = Count(hits) - 1; index >= 0; --index) {
            // An earlier strike in the same pass may have destroyed this collider, so the
            // reference is tested just before use.
            if (hits[index]) StrikeWithBeam(*hits[index]);
        }
        // The exchange stands last so that it runs only once the other conditions hold. The
        // closing effect therefore appears once, however many passes fall into the last 0.3
        // seconds.
        if (CA_effectGO && curUseSkillTime - Time::Now() < kClosingLeadSeconds && !std::exchange(closed, true)) {
            feedback::SpawnFor(kClosingEffectSeconds, CA_effectGO_End, CA_effectGO->Position2D() + CA_effectGO->Right(),
                               CA_effectGO->Angle());
        }
        co_await Seconds(CA_timeOffset);
    }
    EndContinusAttack();
}

// The ray starts inside the monster's own body, which is no target.
std::vector<Ref<Collider>> AIController::BeamHits() const {
    std::vector<Ref<Collider>> hits;
    // A zero range means a thin ray along the facing. Otherwise the beam is a circle of that
    // radius, centred CA_distance ahead.
    if (CA_range != 0) {
        hits = Physics::OverlapCircleAll(Ahead(CA_distance), CA_range, targets);
    } else {
        for (const RayHit& hit : Physics::RaycastAll(Position2D(), Facing(), CA_distance, targets))
            hits.push_back(hit.collider);
    }
    std::erase_if(hits, [this](const Ref<Collider>& hit) { return hit->Owner() == Owner(); });
    return hits;
}

void AIController::StrikeWithBeam(Collider& hit) {
    const Ref<Container> container = hit.GetComponent<Container>();
    if (CA_setDamage && container && container->canBeDestroyedByTrap) {
        // Only walls count here, or every container would shelter behind itself.
        if (!IsWalledOff(hit.Position2D())) container->SetDamage(1, true, false, {});
        return;
    }
    const Ref<Creature> victim = hit.GetComponent<Creature>();
    if (!victim || IsBlocked(hit.Position2D())) return;
    if (CA_setDamage) {
        const bool ally = victim->faction == _creature->faction;
        victim->SetDamage({.dmg = ally ? kDamageToAllies : _creature->Damage() / kPassesPerBlow, .source = this});
    }
    // Debuffs do not depend on CA_setDamage, so a beam can afflict without hurting. One is drawn
    // per victim per pass, and allies are not spared.
    if (!CA_Debuffs.empty()) Afflict(*victim, PickOne(CA_Debuffs));
}

void AIController::EndContinusAttack() {
    staing = 1;
    speed_mod = 1;
    speed_rotate = rotateSpeedOld;
    continusAttack = false;
    feedback::Show(CA_effectGO, false);
    // The rest after a beam is longer than the beam's own: with useSkillCD at 4 it is 6 to 12
    // seconds.
    RestSkills(useSkillCD * kRestFactor * Random::Range(0.6f, 1.2f));
}

void AIController::UpdateBeamLine() {
    if (!continusAttack || !LR || !CA_effectGO->ActiveSelf()) return;
    // The drawn line ends at the first obstacle, or at full reach when the ray meets none.
    const RayHit wall = Physics::Raycast(Position2D(), Facing(), CA_distance, obstaclesLayer);
    LR->points = {CA_effectGO->Position(), wall ? wall.point : Ahead(CA_distance)};
}

}  // namespace gloam
