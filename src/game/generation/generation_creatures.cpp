/*
 * Fills a floor with heroes or stairs, traps, monsters and a miniboss. A room is filled cell by
 * cell, its centre kept for the heroes or the stairs. A monster passes a chance roll, a pick from
 * a template pool and then a wake-up that gives it a level and registers it. Placed things mark
 * their cell in the shared occupancy map, which other steps consult. Distances are measured from
 * `charPos`, so it must hold the heroes' place before traps and monsters are rolled.
 */
#include "game/generation/generation.h"

#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/coop/custom_network.h"
#include "game/core/game_manager.h"
#include "game/core/run_keys.h"
#include "game/generation/generation_manager.h"
#include "game/generation/palace_room.h"
#include "game/generation/placement.h"
#include "game/world/tower_mod.h"
#include "game/world/world_manager.h"
#include "game/world_objects/random_mob.h"

namespace gloam {
namespace {

using Mod = TowerMod::ModTypes;

// Squared distance, so about 7.07 cells in a straight line. An offset of (5, 5) from the heroes
// gives exactly 50.
constexpr float kSafeSqrDistance = 50;
constexpr float kTrapChance = 0.025f;
constexpr float kEmpoweredTrapChance = 0.075f;
constexpr float kLightTrapShare = 0.8f;
constexpr int kFirstHeavyTrapDepth = 4;
constexpr int kLightTrapPrice = 20;
constexpr int kHeavyTrapPrice = 100;

// The chance of a monster on one cell of a room.
constexpr float kMonsterChance = 0.07f;
constexpr float kCrowdedMonsterChance = 0.091f;
constexpr float kMonsterChancePerFloor = 0.005f;
// Reached at depth 41, since (41 - 1) * 0.005 is 0.2; deeper floors add nothing more.
constexpr float kMostMonsterChanceByDepth = 0.2f;
constexpr int kEasyMonstersInRoom = 3;
constexpr float kEmptyRoomBonus = 0.15f;
constexpr int kFewMonstersOnFloor = 10;
constexpr float kEmptyFloorBonus = 0.015f;

constexpr float kWandererChance = 0.08f;
constexpr float kStrangerChance = 0.1f;
constexpr float kChampionAtWallChance = 0.35f;
constexpr float kCaptainChance = 0.4f;
constexpr float kEscortChance = 0.4f;

}  // namespace

// Price and counts add up as cells are filled. ScatterContainers rolls its tiers from the price,
// so traps and monsters count there only if this ran first.
void Generation::BuildCreatures(Room& room, bool character, bool stairsRoom) {
    const float trapChance = TowerMod::isActive(Mod::TrapsPower) ? kEmpoweredTrapChance : kTrapChance;
    room.characterRoom = character;
    int monsters = 0;
    room.Cells().ForEach([&](Vec2i cell) {
        // The centre is handled ahead of the hand-made room test, because such a room still needs
        // its heroes or stairs, though it gets nothing else here.
        if (cell == room.CenterCell()) {
            if (stairsRoom || character) PlaceHeroesOrStairs(room, stairsRoom);
            return;
        }
        if (room.manualRoom || !Map().IsFloor(cell)) return;
        // Drawn before the distance test, so cells near the heroes use up a random number too.
        // Moving it changes the sequence that later rolls see.
        const bool trap = Random::Value() <= trapChance;
        if (character || SqrDistance(cell.ToVec2(), charPos) <= kSafeSqrDistance) return;
        // A cell that rolled a trap never gets a monster, even when a heavy trap is turned down
        // for lack of depth.
        if (trap) return PlaceRoomTrap(room, cell);

        // CreateFloorMonster returns null for a stranger, so strangers add neither to the price
        // nor to the counts.
        const Ref<Mob> monster = RollsMonster(monsters) ? CreateFloorMonster(cell, true) : nullptr;
        if (!monster) return;
        const int level = GetRandomMobLvl(true);
        Wake(*monster, LimitOnFirstFloor(level + (stairsRoom ? Random::Range(5, 12) : 0)));
        room.price += monster->mobPrice;
        ++room.monstersCount;
        ++monsters;
    });
}

// A room flagged for both gets the stairs. With its corner at (10, 20) and a planned
// StairsPosition of (3, 2), they stand at (13, 22). The centre is marked occupied even when the
// plan names another cell.
void Generation::PlaceHeroesOrStairs(Room& room, bool stairsRoom) {
    const Ref<PalaceRoom> source = room.manualRoom;
    if (stairsRoom) {
        PlaceStairs(source && source->CanHoldStairs() ? room.Corner() + source->plan.StairsPosition
                                                      : room.CenterCell());
        AdoptIfOffline(stairsOnThisFloor);
    } else {
        CreateCharacter(
            (source && source->CanStart() ? room.Corner() + source->plan.StartPosition : room.CenterCell()).ToVec2());
    }
    Occupy(room.CenterCell());
}

void Generation::PlaceStairs(Vec2i cell) {
    stairsOnThisFloor = placed_.emplace_back(CustomNetwork::Instantiate(stairs, cell.ToVec2()));
}

// In a connected game the object keeps the parent it has. The null test lets callers pass a result
// that may be empty, such as the one RandomTraps ends with.
void Generation::AdoptIfOffline(Ref<SceneObject> object) const {
    if (object && !GameManager::isConnected()) object->SetParent(Owner());
}

void Generation::PlaceRoomTrap(Room& room, Vec2i cell) {
    if (Chance(kLightTrapShare)) {
        const std::optional<float> facing = FacingAt(cell);
        // On the first floor outside an endless run, light traps go on the ground even beside a
        // wall.
        if (facing && !trapsOnWalls.empty() && (CurrentDeep() > 1 || RunKeys::IsEndless())) {
            CreateOnWall(trapsOnWalls, cell.ToVec2(), *facing, true);
        } else {
            AdoptIfOffline(CustomNetwork::Instantiate(PickOne(trapsObjects1), cell.ToVec2()));
        }
        room.price += kLightTrapPrice;
    } else {
        // A refused heavy trap leaves the cell free and the price unchanged. Before depth 4 this
        // lowers the normal trap rate from 2.5% to 2% of the tested cells, as only the 80% light
        // share remains.
        if (CurrentDeep() < kFirstHeavyTrapDepth || trapsObjects2.empty()) return;
        AdoptIfOffline(CustomNetwork::Instantiate(PickOne(trapsObjects2), cell.ToVec2()));
        room.price += kHeavyTrapPrice;
    }
    Occupy(cell);
}

// Returns the trap made, on the wall or on the floor, if any.
Ref<SceneObject> Generation::PlaceCaveTrap(Vec2i cell) {
    const bool light = Chance(kLightTrapShare);
    if (!light && (CurrentDeep() < kFirstHeavyTrapDepth || trapsObjects2.empty())) return {};
    // Claimed after the depth test, so a refused heavy trap leaves the cell open to later steps.
    Occupy(cell);
    const std::optional<float> facing = FacingAt(cell);
    // At depth 1 a coin toss can allow a wall trap. Deeper down the first test already decides, so
    // no random number is drawn for it.
    if (light && (CurrentDeep() > 1 || Chance(0.5f) || RunKeys::IsEndless()) && facing)
        return CreateOnWall(trapsOnWalls, cell.ToVec2(), *facing, true);
    const Ref<SceneObject> trap = PickOne(light ? trapsObjects1 : trapsObjects2);
    return CustomNetwork::Instantiate(trap, cell.ToVec2(), RandomAngle());
}

// A room's first three monsters come easily, and the budgets hold only from its fifth on.
bool Generation::RollsMonster(int placedInRoom) {
    // At depth 5, in an empty room on a floor with fewer than ten monsters, the chance is 0.15 +
    // 0.07 + 0.02 + 0.015 = 0.255. Once the room holds three, the first term is gone and 0.105
    // remains.
    const int onFloor = Count(GameManager::Instance->mobsGo);
    const float base = TowerMod::isActive(Mod::MobsMany) ? kCrowdedMonsterChance : kMonsterChance;
    const float byDepth = Clamp((CurrentDeep() - 1) * kMonsterChancePerFloor, 0, kMostMonsterChanceByDepth);
    const float inEmptyRoom = placedInRoom < kEasyMonstersInRoom ? kEmptyRoomBonus : 0;
    const float onEmptyFloor = onFloor < kFewMonstersOnFloor ? kEmptyFloorBonus : 0;
    if (!Chance(inEmptyRoom + base + byDepth + onEmptyFloor)) return false;
    // With a budget of 60 and 10 rooms, a room's share is 6, so its seventh monster is refused. At
    // depth 9 the floor test passes up to 63 monsters. The room count is a divisor, so `rooms`
    // must not be empty here.
    const int budget = GenerManager->maxMobsDefault;
    return placedInRoom < 4 || (placedInRoom < budget / Count(rooms) && onFloor <= budget + CurrentDeep() / 3);
}

bool Generation::IsFarFromHeroes(Vec2i cell) const {
    return SqrDistance(cell.ToVec2(), charPos) >= kSafeSqrDistance;
}

// Depth counts from 1 and the lists from 0. With five lists, depth 1 takes index 0, and depth 8 is
// clamped to the last one, index 4.
const Templates& Generation::MonstersOfThisDepth() {
    if (monstersLevelLists.empty()) return GenerateOnAnyFloor.mobsList;
    return monstersLevelLists[Clamp(CurrentDeep(), 1, Count(monstersLevelLists)) - 1].mobsList;
}

// The monster comes back without a level and unregistered; callers finish it with Wake. A null
// pick returns before the cell is claimed.
Ref<Mob> Generation::CreateMonster(const Templates& pool, Vec2 position, Rotated rotated) {
    const Ref<SceneObject> kind = PickOne(pool);
    if (!kind) return {};
    Occupy(TruncateToCell(position));
    return CustomNetwork::Instantiate(kind, position, rotated == Rotated::randomly ? RandomAngle() : 0)
        ->GetComponent<Mob>();
}

// The rolls follow one another. With a filled any-floor pool, 8% of monsters come from it; with
// strangers allowed, a tenth of the other 92% become strangers, 9.2% overall. The rest come from
// the list of this depth.
Ref<Mob> Generation::CreateFloorMonster(Vec2i cell, bool allowStrangers) {
    const Templates& wanderers = GenerateOnAnyFloor.mobsList;
    if (!wanderers.empty() && Chance(kWandererChance)) return CreateMonster(wanderers, cell.ToVec2(), Rotated::no);
    if (!allowStrangers || !randomMob || !TowerMod::isActive(Mod::AnyMobs) || !Chance(kStrangerChance)) {
        return CreateMonster(MonstersOfThisDepth(), cell.ToVec2(), Rotated::randomly);
    }
    const Ref<RandomMob> stranger =
        CustomNetwork::Instantiate(randomMob, cell.ToVec2(), RandomAngle())->GetComponent<RandomMob>();
    stranger->next = "floor_" + EnumName(PickOne(WorldManager::AllAvailableLocations));
    stranger->Init();
    Occupy(cell);
    // The stranger was already initialised above, and the null result keeps callers from waking it
    // as a monster.
    return {};
}

void Generation::Wake(Mob& monster, int level) {
    monster.lvl = level;
    monster.Init();
    GameManager::Instance->AddMob(monster.GetComponent<AIController>(), true);
}

// The modifier is added to the rolled level. A captain's escort passes the depth, so at depth 6 it
// stands six levels above its roll.
void Generation::SpawnMobOnPosiiton(Vec2 position, int lvl_mod) {
    const Ref<Mob> monster = CreateMonster(MonstersOfThisDepth(), position, Rotated::randomly);
    if (monster) Wake(*monster, lvl_mod + GetRandomMobLvl(true));
}

// The wall branch is final: if it finds no wall, the room gets neither champion nor doors, and the
// open-floor branch is not tried.
void Generation::CreateMiniboss(const Room& room) {
    if (!MonsterHeroes_OnWall.empty() && Chance(kChampionAtWallChance)) {
        if (PlaceMinibossAtWall(room)) CreateDoors(room);
        return;
    }
    if (MonsterHeroes.empty()) return;
    const Ref<SceneObject> kind = PickOne(MonsterHeroes);
    const Ref<Mob> champion = PlaceLocal(kind, room.Center(), RandomAngle())->GetComponentInChildren<Mob>();
    // Must come before the escort is rolled, because the occupancy test below is what keeps an
    // escort off the champion's cell.
    Occupy(room.CenterCell());
    if (Chance(kCaptainChance) && TowerMod::isActive(Mod::HeroesCaptains) && champion) {
        champion->SetHeroCaptain();
        // Refilled after the promotion, so current health matches whatever maximum SetHeroCaptain
        // leaves.
        champion->SetHP_cur(champion->HP_max());
        BlockAround(room.CenterCell()).ForEach([&](Vec2i cell) {
            if (!occupieds.At(cell) && Chance(kEscortChance)) SpawnMobOnPosiiton(cell.ToVec2(), CurrentDeep());
        });
    }
    CreateDoors(room);
}

// False when the way from the centre leads down a corridor instead of to a wall.
bool Generation::PlaceMinibossAtWall(const Room& room) {
    const direction side = kRoomSides[Random::Index(kRoomSides)];
    Vec2i cell = room.CenterCell();
    // Steps outward until the next cell is not floor, so `cell` ends right in front of the wall.
    // In a room 8 cells high, floor still ahead after 8 steps means the walk has left the room.
    // Nothing has been placed by then, so giving up needs no clean-up.
    for (int steps = 1; Map().IsFloor(cell + Outward(side)); ++steps) {
        if (steps > (RunsAlongX(side) ? room.Height() : room.Width())) return false;
        cell += Outward(side);
    }
    Occupy(cell);
    // The angle comes from the enum value, -90 degrees per step, so reordering `direction` would
    // turn these champions.
    PlaceLocal(PickOne(MonsterHeroes_OnWall), cell.ToVec2(), -90.f * static_cast<int>(side));
    return true;
}

}  // namespace gloam
