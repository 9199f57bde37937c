/*
 * Gives the rooms of a laid-out floor their roles and fills them with creatures, champions,
 * altars, a gate, wall traps and surroundings. BuildOtherForRooms runs BuildOtherForRoomsBase
 * first and stops with false when no room can take the stairs, as a restart is then under way. The
 * steps share `rooms`, `stairsRoomIndex` and `occupieds`, so their order decides who gets a room.
 * Distances are measured from rooms[0], which the searches for stairs, champions and altars pass
 * over.
 */
#include "game/generation/generation.h"

#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/generation/generation_manager.h"
#include "game/generation/palace_room.h"
#include "game/generation/placement.h"
#include "game/world/tower_mod.h"
#include "game/world_objects/mob_floor_point.h"
#include "game/world_objects/random_mob.h"

namespace gloam {
namespace {

using Mod = TowerMod::ModTypes;

// The share of the full chance of a champion that each depth adds.
struct ChampionOdds {
    int fromDepth;
    float share;
};
// Each depth reached has a draw of its own. At depth 15 and a full chance of 0.28 the draws are
// 0.28, 0.14 and about 0.09, together close to 44 percent. At depth 3 only the last one is left.
constexpr ChampionOdds kChampionOdds[] = {{15, 1}, {6, 0.5f}, {3, 1.f / 3}};

constexpr int kFloorsPerExtraMonster = 4;
constexpr int kMostExtraMonsters = 30;
constexpr int kFirstGateDepth = 2;
constexpr float kGateChance = 0.55f;
constexpr int kGateTries = 25;
constexpr int kWallTrapTries = 15;

}  // namespace

bool Generation::BuildOtherForRooms() {
    if (!BuildOtherForRoomsBase()) return false;
    for (Room& room : rooms) BuildEnvironment(room);
    ResolvePlaceholders();
    ReBuildRoomsContent();
    BuildDecorations(false);
    GameManager::Instance->Recalculate_AI_Range();
    return true;
}

// A second floor with no room for the stairs is not built again: the scene starts anew.
bool Generation::ChooseStairsRoom() {
    // An index of -1 means that no exit room was set beforehand. One that was set is taken without
    // a search.
    stairsRoomIndex = customExitRoomIndex == -1 ? FindStairsRoom() : customExitRoomIndex;
    if (stairsRoomIndex >= 0) return true;
    Log::Warning("!!! WARNING: BAD GENERATION");
    restarted ? Scene::Load(Scene::Name()) : RestartGeneration();
    return false;
}

bool Generation::BuildOtherForRoomsBase() {
    if (!ChooseStairsRoom()) return false;
    // Depth 10 adds 10 / 4 = 2, and from depth 120 on it stays at 30. This adds to the manager's
    // own value, so it comes after the stairs check: a floor that is given up there adds nothing.
    GenerManager->maxMobsDefault += Clamp(CurrentDeep() / kFloorsPerExtraMonster, 0, kMostExtraMonsters);
    for (int i = 1; i < Count(rooms); ++i) BuildCreatures(rooms[i], false, i == stairsRoomIndex);
    // Champions come before altars because both ask for the largest free room, and an occupied
    // centre takes a room out of that search.
    PlaceMinibosses();
    PlaceAltars();
    PlaceGate();
    PlaceWallTraps();
    return true;
}

int Generation::FindStairsRoom() const {
    int farthest = -1;
    float best = 0;
    for (int i = 1; i < Count(rooms); ++i) {
        const float distance = Distance(rooms[i].Center(), rooms[0].Center());
        // Of equally distant rooms the first one wins. If no room fits, the result stays -1, which
        // ChooseStairsRoom treats as a failure.
        if (distance <= best || (rooms[i].manualRoom && !rooms[i].manualRoom->CanHoldStairs())) continue;
        farthest = i;
        best = distance;
    }
    return farthest;
}

// The result points into `rooms`, so it holds only while that list is unchanged. It is null when
// no room is free.
Generation::Room* Generation::LargestFreeRoom(const Room* except) {
    Room* largest = nullptr;
    for (int i = 1; i < Count(rooms); ++i) {
        Room& room = rooms[i];
        if (room.manualRoom || i == stairsRoomIndex || &room == except || occupieds.At(room.CenterCell())) continue;
        if (!largest || room.S() > largest->S()) largest = &room;
    }
    return largest;
}

void Generation::PlaceMinibosses() {
    if (GameManager::isConnected() || FileBasedPrefs::GetInt("prison") < 1) return;
    const bool two = TowerMod::isActive(Mod::HeroesTwo);
    const float chance = (two ? 0.35f : 0.28f) + (TowerMod::isActive(Mod::HeroesCaptains) ? 0.1f : 0);
    const auto wins = [&](ChampionOdds odds) { return CurrentDeep() >= odds.fromDepth && Chance(chance * odds.share); };
    for (int round = 0; round < (two ? 2 : 1); ++round) {
        // The first draw won ends the search, so a round brings one champion at most.
        if (!std::ranges::any_of(kChampionOdds, wins)) continue;
        const Room* room = LargestFreeRoom();
        if (!room) continue;
        CreateMiniboss(*room);
        Occupy(room->CenterCell());
    }
}

void Generation::PlaceAltars() {
    const float chance = TowerMod::isActive(Mod::RareAltars) ? 0.35f : 0.7f;
    if (!Chance(chance)) return;
    const Room* first = LargestFreeRoom();
    if (first) BuildAltars(*first);
    // Without the modifier the second altar is tried on 0.7 * 0.35, about 25 percent of floors.
    // Passing `first` sends it to another room.
    if (!Chance(chance / 2)) return;
    if (const Room* second = LargestFreeRoom(first)) BuildAltars(*second);
}

// When every try that may succeed has failed, one more is drawn, and a spot that it finds is not taken.
std::optional<Generation::WallSpot> Generation::FindWallSpot(int tries) const {
    for (int attempt = 0; attempt <= tries; ++attempt) {
        const Room& room = rooms[Random::Index(rooms)];
        // A hand-made room drawn here still uses up a try.
        if (room.manualRoom) continue;
        if (const std::optional<WallSpot> spot = GetGoodWall(room)) {
            if (attempt < tries) return spot;
        }
    }
    return std::nullopt;
}

// With every gate used, a spot is still sought and its cells are taken, as if a gate stood there.
void Generation::PlaceGate() {
    if (GameManager::isConnected() || CurrentDeep() < kFirstGateDepth || !Chance(kGateChance)) return;
    const std::optional<WallSpot> spot = FindWallSpot(kGateTries);
    if (!spot) return;
    if (!Gates.empty()) {
        const Ref<SceneObject> gate = PickOne(Gates);
        CreateOnWall({gate}, spot->position, spot->angle, true);
        // A gate that has been placed leaves the list, so it is not picked again.
        std::erase(Gates, gate);
    }
    OccupyBlock(TruncateToCell(spot->position));
}

void Generation::PlaceWallTraps() {
    // A draw of 0 or less means no traps. A failed search still uses up one of the count, so a
    // draw of 2 may end in one trap or none.
    for (int left = Random::Range(-3, 3); left > 0 && !trapsOnWalls_x3.empty(); --left) {
        const std::optional<WallSpot> spot = FindWallSpot(kWallTrapTries);
        if (!spot) continue;
        CreateOnWall(trapsOnWalls_x3, spot->position, spot->angle, true);
        OccupyBlock(TruncateToCell(spot->position));
    }
}

// Those of a secret room are passed over: their monsters would stand in solid wall.
void Generation::ResolvePlaceholders() {
    // Taking the list out leaves the member empty, so a second call does not handle the same
    // placeholders again, and entries added meanwhile do not disturb the loop.
    for (const Ref<RandomMob>& placeholder : std::exchange(randomMobsTempList_, {})) {
        if (!placeholder || !placeholder->Owner()->ActiveInHierarchy()) continue;
        // With `chanceOfEnemy` at 0.3, about seven in ten placeholders are switched off.
        if (Random::Value() > chanceOfEnemy) {
            placeholder->Owner()->SetActive(false);
        } else {
            placeholder->next = FileBasedPrefs::GetString("loc");
            placeholder->Init();
        }
    }
    for (const Ref<MobFloorPoint>& point : std::exchange(floorMobsTempList_, {})) {
        if (!point || !point->Owner()->ActiveInHierarchy()) continue;
        // A chance of 1 or more spawns without a draw.
        if (point->chance >= 1 || Random::Value() <= point->chance) SpawnMobOnPosiiton(point->Position2D(), 0);
    }
}

}  // namespace gloam
