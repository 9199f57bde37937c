// What the pumpkin head's animations call. Whatever they create is made by his owner alone.
#include "game/actors/actor_rules.h"
#include "game/actors/creature.h"
#include "game/actors/feedback.h"
#include "game/ai/bosses/boss_ai_m_pumpkin_head.h"
#include "game/combat/arrow_controller.h"
#include "game/coop/custom_network.h"
#include "game/world_objects/object_helpers.h"
#include "game/world_objects/trap_spikes_trigger.h"

namespace gloam {
namespace {

constexpr float kBoltDamage = 0.3f;
constexpr float kPumpkinShotDamage = 0.5f;

constexpr float kPumpkinChance = 0.3f;
constexpr float kPumpkinScatter = 0.6f;
constexpr float kSproutSeconds = 2;

constexpr int kSpikePasses = 5;
constexpr float kSpikeChance = 0.6f;
constexpr float kSpikeScatter = 1;
constexpr float kSpikeInterval = 0.4f;
constexpr float kSqrQuickSpikeRange = 3;
constexpr float kSpikeShake = 0.45f;
constexpr float kSpikeSeconds = 1;

// Creates the object for all peers and removes it for all of them after the given time. Callers
// check first that this peer is the owner, or each peer would add its own.
Ref<SceneObject> ShowToAllFor(float seconds, Ref<SceneObject> source, Vec2 place, float angle = 0) {
    const Ref<SceneObject> object = CustomNetwork::Instantiate(source, place, angle);
    Network::DestroyAfter(object, seconds);
    return object;
}

}  // namespace

void BossAI_M_PumpkinHead::ArchEvent() {
    if (!NetConfirm()) return;
    const Ref<ArrowController> bolt =
        Shoot(arrowGo, crossbowInHand->Position2D(), crossbowInHand->Right(), c::Factions::Demons, kBoltDamage);
    // The bolt gets the target he has at the moment of the shot, and a later change of target
    // doesn't redirect it.
    bolt->followTarget = _target;
}

void BossAI_M_PumpkinHead::ArchEvent_Pumpkin() {
    if (NetConfirm()) Shoot(arrowGoKnive, InFront(1), Front(), _creature->faction, kPumpkinShotDamage);
}

void BossAI_M_PumpkinHead::SpawnPumpkins() {
    if (NetConfirm()) {
        // Attempts for each patch grow as he weakens: one above 75% health, two above 40%, three
        // below that.
        maxPumps = HealthAbove(0.75f) ? 1 : HealthAbove(0.4f) ? 2 : 3;
        for (const Vec2 patch : pumpksPositions) {
            for (int attempt = 0; attempt < maxPumps; ++attempt) {
                // Each attempt succeeds in 30% of the cases. With four patches and two attempts,
                // that makes 2.4 pumpkins on average, and sometimes none.
                if (Chance(kPumpkinChance)) RaisePumpkin(patch + Scatter(kPumpkinScatter));
            }
        }
    }
    // Outside the owner check, so every peer whose clip gets here hears it.
    SFX_Scream();
}

void BossAI_M_PumpkinHead::RaisePumpkin(Vec2 place) {
    const Ref<AIController> pumpkin = CustomNetwork::Instantiate(pumpkinPrefab, place)->GetComponent<AIController>();
    // Being on this list is what gets the pumpkin updated, since his own frame and physics steps
    // drive it.
    pumpkins.push_back(pumpkin);
    feedback::SpawnFor(kSproutSeconds, _creature->bloodParticle, place);
    // Sharing his faction and target, it sides with him and knows at once whom to go for.
    pumpkin->_creature->faction = _creature->faction;
    pumpkin->_target = _target;
}

void BossAI_M_PumpkinHead::GenerateSpikes() {
    if (NetConfirm()) Start(ScatterSpikes());
}

Routine BossAI_M_PumpkinHead::ScatterSpikes() {
    for (int pass = 0; pass < kSpikePasses; ++pass) {
        // The target is read again at each pass, so the spikes trail one who runs, and a pass
        // without a target is skipped. Five passes at 60% give three spikes on average.
        if (Chance(kSpikeChance) && _target) {
            const Vec2 place = _target->Position2D() + Scatter(kSpikeScatter);
            // Each spike runs as a routine of its own. Waiting for it here would stretch the
            // interval of 0.4 seconds by its warning and its life.
            Start(InstantiateSpike(place.x, place.y));
        }
        co_await Seconds(kSpikeInterval);
    }
}

Routine BossAI_M_PumpkinHead::InstantiateSpike(float x, float y) {
    if (!NetConfirm()) co_return;
    const Vec2 place{x, y};
    // Within about 1.73 units of him the warning lasts half a second, further off a full one.
    const float warning = SqrDistance(place, Position2D()) < kSqrQuickSpikeRange ? 0.5f : 1;
    // The marker lives exactly as long as the wait below, so it goes when the spike comes.
    ShowToAllFor(warning, particleLoop, place);
    co_await Seconds(warning);

    ShakeScene(kSpikeShake);
    feedback::SpawnFor(kSpikeSeconds, _creature->bloodParticle, place);
    const Ref<SceneObject> kind = Random::Pick(Spikes);
    const Ref<SceneObject> spike = ShowToAllFor(kSpikeSeconds, kind, place, RandomAngle());
    // Names him as the source of the spike's damage.
    spike->GetComponent<TrapSpikesTrigger>()->ParentDamageSource = this;
    // Waits out the life of the spike, so that the last burst covers its disappearance.
    co_await Seconds(kSpikeSeconds);
    feedback::SpawnFor(kSpikeSeconds, _creature->bloodParticle, place);
}

void BossAI_M_PumpkinHead::SFX_Scream() const {
    feedback::PlayAt(_creature->ExplosionSound, Position2D());
}

void BossAI_M_PumpkinHead::SFX_Store() const {
    feedback::PlayAt(_creature->ShieldHit, Position2D());
}

void BossAI_M_PumpkinHead::EnableLeftKillerHand_Go() const {
    // The two left hands stand in for each other, so one is hidden whenever the other is shown.
    feedback::Show(leftKillerHand, true);
    feedback::Show(leftDefHand, false);
    SFX_Scream();
}

void BossAI_M_PumpkinHead::DisableLeftKillerHand_Go() const {
    feedback::Show(leftKillerHand, false);
    feedback::Show(leftDefHand, true);
}

void BossAI_M_PumpkinHead::Arm(std::initializer_list<Ref<Collider>> colliders, bool armed) {
    for (const Ref<Collider>& collider : colliders) {
        // A collider that isn't assigned is skipped.
        if (collider) collider->SetEnabled(armed);
    }
}

}  // namespace gloam
