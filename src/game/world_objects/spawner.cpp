/*
 * Each physics step picks a hero to watch, ticks the friendly monsters and, when the limits of
 * TimedSpawner and of the floor allow it, creates one random monster through CustomNetwork. While
 * connected, a spawner under a NetEntity runs on the owner's side alone. What becomes of a new
 * monster depends on its faction and on addToGameManager.
 */
#include "game/world_objects/spawner.h"

#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/coop/custom_network.h"
#include "game/core/c.h"
#include "game/core/game_manager.h"
#include "game/generation/generation.h"
#include "game/world_objects/timed_spawner.h"
#include "platform/replication/net_entity.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

// Compared with a squared distance, so the hero must be within about 7.07 units.
constexpr float kReachSqr = 50;
constexpr int kMostFloorMonsters = 34;
constexpr float kFreeRadius = 0.5f;

}  // namespace

REFLECT(Spawner, TimedSpawner) {
    FIELDS(mobs, ignoreMobsCountOnFloor, addToGameManager);
}

void Spawner::OnEnable() {
    TimedSpawner::OnEnable();
    entity_ = GetComponentInParent<NetEntity>();
}

void Spawner::OnPhysicsStep() {
    const Ref<GameManager> game = GameManager::Instance;
    if ((Network::IsConnected() && entity_ && !entity_->IsOwner()) || !game || game->playerList.empty()) return;
    // A hero once chosen is kept until the reference is empty, even if another comes nearer.
    if (!player) {
        if (const Ref<Character> nearest = game->Player_Nearest(Position())) player = nearest->Owner();
    }
    // This comes before the limits, so friends go on acting when no spawn is due.
    TickFriends();
    if (mobs.empty() || !IsDue(kReachSqr)) return;
    // With 34 monsters on the floor one more may come; with 35 none does.
    if (!ignoreMobsCountOnFloor && Count(game->mobsGo) > kMostFloorMonsters) return;
    if (const std::optional<Vec2> point = FindSpawnPoint(kFreeRadius, 0)) Spawn(*point);
}

void Spawner::Spawn(Vec2 point) {
    const Ref<SceneObject> object = CustomNetwork::Instantiate(Random::Pick(mobs), point);
    const Ref<Mob> monster = object->GetComponent<Mob>();
    const Ref<AIController> brain = object->GetComponent<AIController>();
    Weaken(*monster);
    monster->lvl = Generation::GetRandomMobLvl(true);
    monster->Init();
    mobsList.push_back(object);
    CountSpawn(*monster);

    // Friends get no tick from the game's lists here, so they go to the list that TickFriends
    // works through.
    if (monster->faction == c::Factions::Human) return mobsFriendly.push_back(brain);
    if (addToGameManager) {
        GameManager::Instance->AddMob(brain);
    } else if (!Contains(GameManager::Instance->mobsAI, brain)) {
        // This path bypasses AddMob and enters the brain in mobsAI directly, at most once.
        GameManager::Instance->mobsAI.push_back(brain);
    }
    brain->OverlapTargets(false);
}

}  // namespace gloam
