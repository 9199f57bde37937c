/*
 * Keeps the lists of living monsters and acts on them as a group. AddMob sorts each monster into
 * the AI list and into either the counted or the uncounted objects; the other methods then
 * retarget, dull, sharpen or kill through these lists. Entries can go null or inactive while
 * listed, so a loop either cleans the lists first or checks each entry.
 */
#include "game/core/game_manager.h"

#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/combat/range_trigger.h"
#include "game/coop/creature_network_controller.h"
#include "game/world/tower_mod.h"
#include "game/world_objects/spawner.h"
#include "platform/physics/collider.h"

namespace gloam {
namespace {

constexpr LayerMask kWalls = LayerMask::Of({8});

constexpr float kRushRangeFactor = 1.5f;
constexpr float kRushPursuitDistance = 299;
// Squared distances from the heroes' start, and what they divide a monster's senses by.
constexpr float kNearStart = 50;
constexpr float kNearStartDulling = 2;
constexpr float kFacingStart = 35;
constexpr float kFacingStartDulling = 1.5f;

constexpr int kKillRounds = 10;
constexpr float kKillRoundSeconds = 0.1f;
constexpr float kOverkill = 10;

bool IsGone(Ref<SceneObject> object) {
    return !object || !object->ActiveInHierarchy();
}

bool IsBrainGone(Ref<AIController> brain) {
    return !brain || IsGone(brain->Owner());
}

// The aggro range and the trigger's circle are scaled together, so that the two stay in
// proportion.
void ScaleSenses(AIController& brain, float factor) {
    brain.agrRange *= factor;
    const Ref<CircleCollider> circle = brain.trigger ? brain.trigger->GetComponent<CircleCollider>() : nullptr;
    if (circle) circle->SetRadius(circle->Radius() * factor);
}

// Gives the heroes a moment after their arrival: monsters close by notice less, and those in sight look away.
void CalmNear(AIController& brain, Vec3 start) {
    const float distance = SqrDistance(brain.Position(), start);
    if (distance >= kNearStart) return;
    ScaleSenses(brain, 1 / kNearStartDulling);
    if (distance >= kFacingStart || brain.ObstacleToTarget(start.XY(), true)) return;
    ScaleSenses(brain, 1 / kFacingStartDulling);
    // The vector runs from the start to the monster, so it turns its back on the heroes.
    brain.Owner()->SetAngle((brain.Position2D() - start.XY()).Angle());
}

// Ten times the full health, past shield and defence, kills whatever health is left. Humans and
// the already dead are spared.
void Smite(Ref<SceneObject> monster) {
    const Ref<Creature> creature = monster ? monster->GetComponent<Creature>() : nullptr;
    if (!creature || creature->HP <= 0 || creature->faction == c::Factions::Human) return;
    creature->SetDamage(
        {.dmg = kOverkill * creature->HP_max(), .ignoreShield = true, .ignoreDefencePersent = kIgnoreAllDefence});
}

}  // namespace

void GameManager::AddMob(Ref<AIController> brain, bool useAI) {
    if (!brain) return;
    if (!brain->_creature) brain->_creature = brain->GetComponent<Mob>();
    // Duplicates are recognised through mobsAI alone, so a monster added with useAI false must be
    // added just once.
    if (Contains(mobsAI, brain)) return;
    if (useAI) mobsAI.push_back(brain);

    if (brain->Has(AIController::BEHAVIORS::NO_BODY)) {
        const Ref<Character> hero = Player_Mine();
        // Bodiless monsters get the walls as obstacles when the local hero has ghostIgnore.
        if (hero && hero->ghostIgnore) brain->obstaclesLayer = brain->obstaclesLayer | kWalls;
    }
    const Ref<Mob> monster = brain->_creature.As<Mob>();
    if (monster && !monster->uncheckInGM) {
        mobsGo.push_back(brain->Owner());
        // Only monsters in mobsGo raise mobsCount; those with uncheckInGM go to mobsGoAlt and are
        // left out of the count.
        ++mobsCount;
        if (const Ref<CreatureNetworkController> partner = monster->NetEntityCreature()) partner->WriteCounted();
    } else {
        mobsGoAlt.push_back(brain->Owner());
    }
}

void GameManager::NormalizeMobsList() {
    std::erase_if(mobsGo, IsGone);
    std::erase_if(mobsGoAlt, IsGone);
    std::erase_if(mobsAI, IsBrainGone);
}

void GameManager::ResetTargets(Ref<SceneObject> target) {
    if (!target) return;
    // Works on a copy, as picking a new target may change mobsAI.
    for (const Ref<AIController>& brain : std::vector(mobsAI)) {
        if (!brain || brain->_target != target) continue;
        brain->_target = {};
        // The old target has to leave the trigger's list before UpdateTarget, or it could be
        // chosen again at once.
        if (brain->trigger) RemoveFirst(brain->trigger->targetsList, target->GetComponent<Creature>());
        brain->UpdateTarget();
    }
}

bool GameManager::InBattle(Ref<Character> hero) const {
    return std::ranges::any_of(
        mobsAI, [&](Ref<AIController> brain) { return !IsBrainGone(brain) && brain->_target == hero->Owner(); });
}

// Factors apply to the current values, so a second call scales the same monsters again. The Rush
// mod replaces the calming near the start altogether.
void GameManager::Recalculate_AI_Range() {
    const Ref<Character> hero = Player_Mine();
    const Ref<SceneObject> start = hero ? hero->Owner() : Scene::FindWithTag("Player");
    const bool rush = TowerMod::isActive(TowerMod::ModTypes::Rush);
    // Must come before the loop, which uses each brain without a null check.
    NormalizeMobsList();
    for (const Ref<AIController>& brain : mobsAI) {
        if (brain->trigger) brain->trigger->Owner()->SetLocalPosition({});
        if (rush) {
            ScaleSenses(*brain, kRushRangeFactor);
            brain->pursuitDistance = kRushPursuitDistance;
        } else if (start) {
            CalmNear(*brain, start->Position());
        }
    }
}

void GameManager::ActivateSpawners(bool enable) {
    for (const Ref<Spawner>& spawner : Scene::FindComponents<Spawner>()) spawner->SetEnabled(enable);
}

RoutineHandle GameManager::KillThemAll() {
    // Only one killing routine runs at a time; a new call starts its ten rounds over.
    killing_.Stop();
    return killing_ = Start(KillRounds());
}

// It takes several rounds, because some monsters leave others behind.
Routine GameManager::KillRounds() {
    for (int round = 0; round < kKillRounds && !mobsGo.empty(); ++round) {
        // Counts down from the smaller of the two numbers: with 5 objects and a count of 3, it
        // visits indices 2, 1 and 0.
        int index = std::min(Count(mobsGo), mobsCount);
        try {
            while (--index >= 0) {
                // The index is checked again each time, because a death may shorten the list
                // during the round.
                if (HasIndex(mobsGo, index)) Smite(mobsGo[index]);
            }
        } catch (const std::exception& failure) {
            Log::Error("KillThemAllCoroutine ERROR: {0}", failure.what());
            Log::Error("KillThemAllCoroutine i: {0}", index);
            Log::Error("KillThemAllCoroutine mobsGo.Count: {0}", Count(mobsGo));
            Log::Error("KillThemAllCoroutine counter: {0}", round);
        }
        // Reached after an error too, so one failing monster does not end the remaining rounds.
        co_await Seconds(kKillRoundSeconds);
    }
}

}  // namespace gloam
