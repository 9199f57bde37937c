/*
 * Each physics step makes sure there is a hero to measure from, ticks the friendly monsters and,
 * if a spawn is due and a free point turns up, creates one monster from the list that ChooseList
 * returns. Spawn then either raises the monster's level or cuts its health, depending on
 * mobsAutoLvl. Hostile monsters are handed to the GameManager, while friendly ones stay in the
 * care of the spawner.
 */
#include "game/world_objects/spawner_by_location.h"

#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/actors/mob_types.h"
#include "game/ai/ai_controller.h"
#include "game/coop/custom_network.h"
#include "game/core/c.h"
#include "game/core/game_manager.h"
#include "game/core/locations.h"
#include "game/generation/generation.h"
#include "game/world_objects/timed_spawner.h"
#include "platform/physics/collider.h"

namespace gloam {
namespace {

constexpr int kMostFloorMonsters = 39;
constexpr float kFreeRadius = 0.3f;
constexpr float kGapToOwnCollider = 0.15f;
constexpr int kLeastExtraLevels = 5;
constexpr int kMostExtraLevels = 9;
constexpr float kHuntChance = 0.5f;
constexpr float kEndlessPursuit = 9999;

}  // namespace

REFLECT(SpawnerByLocation, TimedSpawner) {
    FIELDS(chanceToGenerateFromOtherLocation, mobsCatacombs, mobsCrypt, mobsPrison, mobsGarden, mobsHill,
           mobsBorderlands, mobsGrotto, MobUpper, ignoreForClear, mobsAutoLvl, mobsAutoFindPlayer, maxSqrDistance);
}

void SpawnerByLocation::OnPhysicsStep() {
    const Ref<GameManager> game = GameManager::Instance;
    if (!game) return;
    if (!player) {
        // The peer's own hero comes first; the tag is the fallback when there is none.
        const Ref<Character> hero = game->Player_Mine();
        player = hero ? hero->Owner() : Scene::FindWithTag("Player");
    }
    TickFriends();
    // IsDue is asked first, so it can still drop dead monsters from mobsList when the floor's
    // count forbids a spawn. An empty mobsGo forbids it too: a floor without monsters gets no new
    // ones from here.
    if (!IsDue(maxSqrDistance) || game->mobsGo.empty() || Count(game->mobsGo) > kMostFloorMonsters) return;

    const Ref<CircleCollider> own = GetComponent<CircleCollider>();
    // A collider of radius 1 gives a clearance of 1.15, which starts the line test outside the
    // spawner's own collider.
    const std::optional<Vec2> point = FindSpawnPoint(kFreeRadius, own ? own->Radius() + kGapToOwnCollider : 0);
    if (!point) return;
    // An empty list leaves the timer alone, since CountSpawn is not reached, so the next step may
    // try again.
    if (const Monsters& kinds = ChooseList(); !kinds.empty()) Spawn(Random::Pick(kinds), *point);
}

const SpawnerByLocation::Monsters& SpawnerByLocation::ChooseList() const {
    if (Chance(chanceToGenerateFromOtherLocation)) {
        // The array holds pointers, so the lists are not copied and the result refers to a member.
        // The draw may land on the current location's own list. It leaves out mobsGrotto, which is
        // used in dirtDung alone.
        return *Random::Pick(
            std::array{&mobsCatacombs, &mobsCrypt, &mobsPrison, &mobsGarden, &mobsHill, &mobsBorderlands});
    }
    switch (GameManager::Instance->location) {
        case Locations::catacombs:
        case Locations::catacombsBoss: return mobsCatacombs;
        case Locations::crypt: return mobsCrypt;
        case Locations::tomb: return mobsHill;
        case Locations::waterDung:
        case Locations::waterDungBoss: return mobsGarden;
        case Locations::ruins: return mobsBorderlands;
        case Locations::dirtDung: return mobsGrotto;
        default: return mobsPrison;
    }
}

void SpawnerByLocation::Spawn(Ref<SceneObject> kind, Vec2 point) {
    const Ref<SceneObject> object = CustomNetwork::Instantiate(kind, point);
    const Ref<Mob> monster = object->GetComponent<Mob>();
    const Ref<AIController> brain = object->GetComponent<AIController>();
    // Taken before the faction is overwritten below, where everything that is not Human becomes
    // Monster.
    const bool hostile = monster->faction != c::Factions::Human;
    if (mobsAutoLvl) {
        monster->lvl = Generation::GetRandomMobLvl(hostile);
        // The + 1 makes 9 reachable, as the upper bound is exclusive: a level of 10 becomes 15 to
        // 19.
        monster->lvl += Random::Range(kLeastExtraLevels, kMostExtraLevels + 1);
        monster->uncheckInGM = true;
        monster->Init();
    } else {
        Weaken(*monster);
    }
    // Monsters left out of mobsList escape maxCreatures_OneTime and killAllOnDestroy, but
    // CountSpawn still counts them towards maxCreatures_All.
    if (!ignoreForClear) mobsList.push_back(object);
    // A monster that already has a variant of its own keeps it.
    if (monster->upper == MobUppers::normal) monster->upper = MobUpper;
    CountSpawn(*monster);

    if (hostile) {
        monster->faction = c::Factions::Monster;
        GameManager::Instance->AddMob(brain);
    } else {
        mobsFriendly.push_back(brain);
    }
    // With mobsAutoFindPlayer set, about half of the monsters are given the hero as their target;
    // the rest look around for one.
    if (!mobsAutoFindPlayer || !Chance(kHuntChance)) return brain->OverlapTargets(false);
    brain->pursuitDistance = kEndlessPursuit;
    brain->_target = player;
}

}  // namespace gloam
