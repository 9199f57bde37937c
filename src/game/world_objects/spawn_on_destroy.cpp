/*
 * Prepares its objects early and releases them late. The first frame fills a list with inactive
 * copies, each already at its place, until a random number of monsters is among them. OnDestroy
 * then activates whatever is left of the list and hands its monsters to the GameManager.
 */
#include "game/world_objects/spawn_on_destroy.h"

#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/core/game_manager.h"
#include "game/generation/generation.h"
#include "game/world_objects/object_helpers.h"
#include "platform/physics/physics.h"

namespace gloam {
namespace {

constexpr int kMostObjects = 64;  // a list without monsters would never reach its count
constexpr int kPointTries = 30;
constexpr float kFreeRadius = 0.3f;

}  // namespace

REFLECT(SpawnOnDestroy, Component) {
    FIELDS(obj, minMobsCount, maxMobsCount, range, obstacles);
}

void SpawnOnDestroy::OnFirstFrame() {
    // The upper bound is exclusive: 2 and 5 give 2, 3 or 4 monsters.
    int missing = Random::Range(minMobsCount, maxMobsCount);
    while (missing > 0 && !obj.empty() && Count(objects) < kMostObjects) {
        const Vec2 point = FreePoint();
        const Ref<SceneObject> made = Instantiate(Random::Pick(obj), point);
        // Picks that are not monsters come as extras and leave the count as it is.
        if (const Ref<Mob> monster = made->GetComponent<Mob>()) {
            monster->lvl = Generation::GetRandomMobLvl(true);
            --missing;
        }
        made->SetActive(false);
        objects.push_back(made);
    }
}

Vec2 SpawnOnDestroy::FreePoint() const {
    for (int attempt = 0; attempt < kPointTries; ++attempt) {
        const Vec2 offset = Scatter(range);
        // The ray goes the full range along the offset, so an obstacle behind the point can rule
        // it out too.
        if (!Physics::OverlapCircle(Position2D() + offset, kFreeRadius, obstacles) &&
            !Physics::Raycast(Position2D(), offset, range, obstacles)) {
            return Position2D() + offset;
        }
    }
    // When all 30 tries fail, the object's own position has to do.
    return Position2D();
}

void SpawnOnDestroy::OnDestroy() {
    const Ref<GameManager> game = GameManager::Instance;
    // The end of a scene destroys this component as well, and must not let the monsters out.
    if (IsSceneEnding() || !game || Time::Scale() == 0 || game->mobsGo.empty()) return;
    if (maxMobsCount < minMobsCount || maxMobsCount <= 0) return;
    for (const Ref<SceneObject>& hidden : objects) {
        if (!hidden) continue;
        if (const Ref<Mob> monster = hidden->GetComponent<Mob>()) {
            // The blood appears where the destroyed object stood, not where the monster was
            // hidden.
            SpillBlood(*monster, Position());
            game->AddMob(hidden->GetComponent<AIController>());
        }
        hidden->SetActive(true);
    }
}

}  // namespace gloam
