/*
 * Runs a boss that swings between a calm phase and two wounded ones, and carries its brood along.
 * Once the fight has started, each physics step first rolls for a change of phase and otherwise
 * attacks or withdraws, depending on whether `nextAttack` has passed. Assault leaves a spot in
 * `targetPosition` after a slam, and Withdraw heads for it. Hits taken while poisoned add slimes
 * to `spawned`, and the boss passes its own physics and frame ticks on to those that are alive.
 */
#include "game/ai/bosses/boss_ai_slime.h"

#include "game/actors/actor_rules.h"
#include "game/actors/feedback.h"
#include "game/actors/mob.h"
#include "game/core/file_based_prefs.h"
#include "game/generation/world_grid.h"
#include "game/ui/blood_manager.h"
#include "game/world_objects/object_helpers.h"
#include "game/world_objects/poison_trigger.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {

REFLECT_ENUM(BossAI_Slime::BOSS_SLIME_PHASES, BEGIN, AGGRESSIVE, POISONED);

REFLECT(BossAI_Slime, BossAI) {
    FIELDS(BossPhase, archCD, changePhaseChance, hpAggressive, hpPoisoned, timeAggressive, timePoisoned, slimeMob,
           jelly, phaseEffects);
}

namespace {

using enum BossAI_Slime::BOSS_SLIME_PHASES;

// What a phase does to the boss: three factors that replace the current modifiers, and a tint for
// the jelly.
struct Temper {
    float speed;
    float damage;
    float attackSpeed;
    Color color;
};
// Indexed by the value of BOSS_SLIME_PHASES, so the rows must keep the order of the enum. The
// furious row attacks at three times the usual speed, and the poisoned one halves the movement but
// still hits for 1.5.
constexpr std::array<Temper, 3> kTempers{
    {{1, 1, 1, {1, 1, 1, 0.9f}}, {1.5f, 1.5f, 3, {1, 0.5f, 0.5f, 0.9f}}, {0.5f, 1.5f, 1, {0, 0.5f, 0, 0.9f}}}};

constexpr std::string_view kCounter = "SlimeBoss";
constexpr float kHealthPerHeroDamage = 5;
constexpr float kSpawnersBelowHealth = 0.6f;
constexpr float kPoolChance = 0.1f;
constexpr float kPoolSpread = 5;
constexpr float kSqrSlamRange = 1.5f;
constexpr int kVolleyJitterSeconds = 3;
constexpr int kSpotTries = 11;
constexpr float kSpotReach = 2;
constexpr float kBroodScatter = 1.5f;
constexpr float kBroodScale = 1.5f;

// Spreads the length by half either way: 8 seconds become anything from 4 to 12.
float EndOfPhase(float usualSeconds) {
    return Time::Now() + usualSeconds * Random::Range(0.5f, 1.5f);
}

}  // namespace

BossAI_Slime::BossAI_Slime() : StoryBoss({kCounter, "ach_slimeBoss", "prison"}) {}

Routine BossAI_Slime::SetUp() {
    // Level 1 is used while nothing is stored under this key, the same one the constructor hands
    // to StoryBoss.
    TakeLevel(FileBasedPrefs::GetInt(kCounter, 1));
    GrowHealth();
    MatchHero(kHealthPerHeroDamage);
    co_await Introduce();
    WG = WorldGrid::OfScene();
}

void BossAI_Slime::OnPhysicsStep() {
    if (!FightStarted || !BeginStep()) return;
    FaceTarget();
    if (HealthBelow(kSpawnersBelowHealth) && !spawnersActive) ActivateSpawners(true);
    // A step that changes the phase ends here, so the brood gets no physics tick in it either.
    if (UpdatePhase()) return;
    Time::Now() > nextAttack ? Assault() : Withdraw();
    for (const Ref<AIController>& slime : LivingBrood()) slime->FixedUpdateTick();
    UpdateAnimator();
}

void BossAI_Slime::OnFrame() {
    if (!FightStarted) return;
    UpdateStatsUI();
    EndIfSpent();
    for (const Ref<AIController>& slime : LivingBrood()) slime->UpdateTick();
    DecayDamageLimit();
}

// The two wounded phases never follow each other directly, because each leads back to BEGIN. From
// there the furious one is rolled first: between 0.55 and 0.7 of health it is the only choice, and
// below that a step turns furious with 5% and poisonous with 4.75%.
bool BossAI_Slime::UpdatePhase() {
    if (BossPhase != BEGIN) {
        // The stamp is the earliest end, not the exact one. After it, the phase lasts another 20
        // steps on average at a chance of 0.05.
        if (Time::Now() > (BossPhase == POISONED ? nextPois : nextAgr) && Chance(changePhaseChance))
            return Enter(BEGIN);
        if (BossPhase == POISONED && Chance(kPoolChance) && BloodManager::Instance)
            BloodManager::Instance->SpawnBlood(BloodType::poison, Position2D(), kPoolSpread);
        return false;
    }
    if (HealthBelow(hpAggressive) && Chance(changePhaseChance)) {
        nextAgr = EndOfPhase(timeAggressive);
        return Enter(AGGRESSIVE);
    }
    if (HealthBelow(hpPoisoned) && Chance(changePhaseChance)) {
        nextPois = EndOfPhase(timePoisoned);
        return Enter(POISONED);
    }
    return false;
}

// The modifiers are assigned, not multiplied, so repeated changes do not pile up. The answer is
// always true, which lets UpdatePhase return it as its own.
bool BossAI_Slime::Enter(BOSS_SLIME_PHASES phase) {
    const int index = static_cast<int>(phase);
    const Temper& temper = kTempers[index];
    BossPhase = phase;
    speed_mod = temper.speed;
    attackDamageMod = temper.damage;
    attackSpeedMod = temper.attackSpeed;
    if (jelly) jelly->color = temper.color;
    for (int effect = 0; effect < Count(phaseEffects); ++effect) feedback::Show(phaseEffects[effect], effect == index);
    return true;
}

// It closes in throughout. Within about 1.2 units (squared 1.5) it slams and picks the spot to
// withdraw to; farther off it spits if a volley is due.
void BossAI_Slime::Assault() {
    const float sqrDistance = SqrDistanceTo(_target);
    MoveMain(_target->Position2D(), sqrDistance, true);
    if (sqrDistance <= kSqrSlamRange) {
        Attack(attack::kWarriorSpeed1);
        targetPosition = PickFreeSpot();
    } else if (Time::Now() > archNext) {
        Spit();
    }
}

void BossAI_Slime::Spit() {
    Attack(attack::kArcherSpeed3);
    // The volley grows as health falls: 0.95 gives 1, 0.8 gives 3, 0.5 gives 5 and 0.1 gives 7.
    multiArch = HealthAbove(0.9f) ? 1 : HealthAbove(0.65f) ? 3 : HealthAbove(0.15f) ? 5 : 7;
    archNext = Time::Now() + archCD + Random::Range(0, kVolleyJitterSeconds);
}

// After eleven blocked tries it settles for its own position, so the slime stays put instead of
// pushing into a wall.
Vec2 BossAI_Slime::PickFreeSpot() const {
    for (int attempt = 0; attempt < kSpotTries; ++attempt) {
        const Vec2 spot = Position2D() + Scatter(kSpotReach);
        if (!IsBlocked(spot)) return spot;
    }
    return Position2D();
}

void BossAI_Slime::Withdraw() {
    // A zero `targetPosition` counts as no spot, and the slime then holds its place.
    if (IsZero(targetPosition)) return MoveMain(Position2D(), 0, true);
    MoveMain(targetPosition, SqrDistance(targetPosition, Position2D()), false);
}

// Entries can be null or inactive, so both are checked before the controller is fetched. The
// result is a separate list, so callers can tick the slimes without walking `spawned` itself.
std::vector<Ref<AIController>> BossAI_Slime::LivingBrood() const {
    std::vector<Ref<AIController>> brood;
    for (const Ref<SceneObject>& slime : spawned) {
        if (slime && slime->ActiveInHierarchy()) brood.push_back(slime->GetComponent<AIController>());
    }
    return brood;
}

void BossAI_Slime::OnDamage() {
    // Runs on each hit, even one that splits nothing off, and before the count is held against
    // `maxSpawns`.
    UpdateList();
    if (BossPhase != POISONED || Time::Now() <= nextSpawn || Count(spawned) >= maxSpawns) return;
    const Ref<SceneObject> slime = Instantiate(slimeMob, Position2D() + Scatter(kBroodScatter));
    slime->SetLocalScale(slime->LocalScale() * kBroodScale);
    AIController& brain = *slime->GetComponent<AIController>();
    brain.Remove(AIBehavior::COMBAT_DISTANCE);
    brain.Remove(AIBehavior::SPAWN_SELF_ON_DIE);
    brain._target = _target;
    Mob& body = *slime->GetComponent<Mob>();
    body.mobPrice = 0;
    body.XP_price = 1;
    // Membership in this list is what earns the slime its ticks from the boss and counts it
    // towards the limit.
    spawned.push_back(slime);
    nextSpawn = Time::Now() + spawnCD;
}

void BossAI_Slime::OnDefeated() {
    StoryBoss::OnDefeated();
    // Clears the pools of the whole scene, whoever laid them.
    for (const Ref<PoisonTrigger>& pool : Scene::FindComponents<PoisonTrigger>()) Destroy(pool);
}

}  // namespace gloam
