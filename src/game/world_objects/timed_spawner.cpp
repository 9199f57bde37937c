/*
 * Keeps the books for its subclasses, which call TickFriends and IsDue in their physics step, ask
 * FindSpawnPoint for a place, create the monster themselves and report it to CountSpawn. Monsters
 * they put in mobsList count towards maxCreatures_OneTime and can be killed along with the
 * spawner.
 */
#include "game/world_objects/timed_spawner.h"

#include "game/actors/actor_rules.h"
#include "game/actors/creature.h"
#include "game/ai/ai_controller.h"
#include "game/world_objects/object_helpers.h"
#include "platform/physics/physics.h"

namespace gloam {
namespace {

constexpr int kPointTries = 5;
constexpr float kFreeRadiusAtCentre = 0.15f;
constexpr float kSpawnedHealth = 0.7f;

}  // namespace

REFLECT(TimedSpawner, Component) {
    FIELDS(timer, range, spawnChance, maxCreatures_OneTime, maxCreatures_All, killAllOnDestroy, obstacles);
}

// spawnedCount is not reset, so maxCreatures_All holds across disabling and enabling.
void TimedSpawner::OnEnable() {
    mobsList.clear();
    mobsFriendly.clear();
    next = Time::Now() + timer;
}

void TimedSpawner::OnDestroy() {
    if (!killAllOnDestroy || IsSceneEnding()) return;
    // A copy is walked, so a change to mobsList during a death can't upset the loop.
    for (const Ref<SceneObject>& object : std::vector(mobsList)) {
        if (!IsShown(object)) continue;
        const Ref<Creature> monster = object->GetComponent<Creature>();
        // The damage equals the health left and passes shields, and is marked as not the player's.
        monster->SetDamage({.dmg = monster->HP, .notPlayerDamage = true, .ignoreShield = true});
    }
}

void TimedSpawner::ClearList() {
    // The timer restarts only if something was removed: with a timer of 8, a loss noticed at 100
    // holds the next spawn back until after 108.
    if (std::erase_if(mobsList, std::not_fn(IsShown)) > 0) next = Time::Now() + timer;
}

void TimedSpawner::TickFriends() {
    for (const Ref<AIController>& brain : mobsFriendly) {
        // Friends that are gone are skipped and keep their place in the list.
        if (!brain || !IsShown(brain->Owner())) continue;
        brain->FixedUpdateTick();
        brain->_creature->FixedUpdateTick();
    }
}

bool TimedSpawner::IsDue(float reachSqr) {
    if (maxCreatures_All > 0 && spawnedCount >= maxCreatures_All) return false;
    if (maxCreatures_OneTime != 0 && !mobsList.empty()) {
        // Dead monsters must go before the count, or they would fill the limit. This may also move
        // next, so the timer is tested afterwards.
        ClearList();
        if (Count(mobsList) >= maxCreatures_OneTime) return false;
    }
    return Time::Now() > next && Chance(spawnChance) && player &&
           SqrDistance(player->Position(), Position()) < reachSqr;
}

std::optional<Vec2> TimedSpawner::FindSpawnPoint(float freeRadius, float clearance) const {
    for (int attempt = 0; attempt < kPointTries; ++attempt) {
        const Vec2 offset = Scatter(range);
        const Vec2 start = Position2D() + offset.Normalized() * clearance;
        if (!Physics::OverlapCircle(start + offset, freeRadius, obstacles) &&
            !Physics::Linecast(start, start + offset, obstacles)) {
            return Position2D() + offset;
        }
    }
    // After five failed tries the centre will do, with a smaller free radius of 0.15. If that is
    // blocked too, nothing is spawned in this step.
    if (Physics::OverlapCircle(Position2D(), kFreeRadiusAtCentre, obstacles)) return std::nullopt;
    return Position2D();
}

void TimedSpawner::Weaken(Creature& monster) {
    // A maximum of 100 becomes 70.
    monster.SetHP_max(monster.HP_max() * kSpawnedHealth);
}

void TimedSpawner::CountSpawn(const Creature& monster) {
    SpillBlood(monster, monster.Position());
    ++spawnedCount;
    // Counted from the spawn itself, so steps that found no point don't delay the next try.
    next = Time::Now() + timer;
}

}  // namespace gloam
