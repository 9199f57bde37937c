/*
 * Populates a floor that has no rooms, working from lists of open cells. The heroes are placed
 * first, then the stairs far from them, then monsters, traps, containers and decorations, with
 * occupied cells skipped along the way. The order matters because distances are measured from the
 * heroes. If heroes or stairs find no place, a restart is requested and the remaining steps are
 * left out.
 */
#include "game/generation/generation.h"

#include "game/actors/mob.h"
#include "game/core/game_manager.h"
#include "game/generation/generation_manager.h"
#include "game/generation/placement.h"
#include "game/world/tower_mod.h"

namespace gloam {
namespace {

using Mod = TowerMod::ModTypes;

constexpr int kMostPicks = 120;
constexpr int kPicksForStairs = 100;
constexpr float kStairsSqrDistance = 200;
constexpr float kContainerChance = 0.036f;

// The thresholds differ in kind: depth 9 already adds 5, but 10 starts at depth 26 and 15 at depth
// 51.
int ExtraMonstersAt(int depth) {
    return depth > 50 ? 15 : depth > 25 ? 10 : depth >= 9 ? 5 : 0;
}

}  // namespace

bool Generation::RandomGen() {
    if (!Gen2(true) || !Gen2(false)) return false;
    RandomEnemies();
    RandomTraps();
    RandomEnvironment();
    BuildDecorations(false);
    GameManager::Instance->Recalculate_AI_Range();
    return true;
}

// The stairs ask for a distance that shrinks with every pick, and in the end settle for the farthest cell seen that
// has floor on all four sides.
bool Generation::Gen2(bool character) {
    // Starts at the heroes' own cell, so the first open cell farther away replaces it.
    Vec2i farthest = RoundToCell(charPos);
    const auto distance = [&](Vec2i cell) { return SqrDistance(cell.ToVec2(), charPos); };
    // Squared, about 14 cells. It drops by 1 per rejected pick, so the 99th pick still asks for
    // 102, about 10 cells. From the 100th pick on, the farthest cell is used instead.
    float limit = kStairsSqrDistance;
    for (int pick = 1; pick < kMostPicks && !nonWallTiles.empty(); ++pick) {
        Vec2i cell = Random::Pick(nonWallTiles);
        if (!character && pick >= kPicksForStairs) {
            Log::Warning("GENERATION FAILS: {0}", pick);
            cell = farthest;
        } else if (!character && distance(cell) < limit) {
            const bool open = std::ranges::all_of(kCellSides, [&](Vec2i side) { return Map().IsFloor(cell + side); });
            if (distance(cell) > distance(farthest) && open && IsFreeFloor(cell)) farthest = cell;
            --limit;
            continue;
        }
        if (!IsFreeFloor(cell)) continue;
        if (character) {
            // Set here because CreateCharacter leaves `charPos` alone when it makes a new hero,
            // and the search for the stairs depends on it.
            charPos = cell.ToVec2();
            CreateCharacter(charPos);
        } else {
            PlaceStairs(cell);
        }
        Occupy(cell);
        return true;
    }
    Log::Warning("GENERATION FAILS: {0} (character: {1})", kMostPicks, character);
    RestartGeneration();
    return false;
}

void Generation::RandomEnemies() {
    const int budget = GenerManager->maxMobsDefault;
    // A budget of 42 gives a roll between 29 and 42, and depth 10 adds 5. With the crowding mod, a
    // total of 45 becomes 65.
    int wanted = Random::Range(TruncateToInt(0.7f * budget), budget) + ExtraMonstersAt(CurrentDeep());
    if (TowerMod::isActive(Mod::MobsMany)) wanted = TruncateToInt(wanted * 1.45f);

    std::vector<Vec2i> cells = availableTiles;
    std::erase_if(cells, [&](Vec2i cell) { return !IsFreeFloor(cell) || !IsFarFromHeroes(cell); });
    for (; wanted > 0 && !cells.empty(); --wanted) {
        // Swapping the pick to the back lets it be removed without shifting the rest, and no cell
        // is tried twice. A stranger or a failed pick still uses up one of the wanted monsters.
        std::swap(cells[Random::Index(cells)], cells.back());
        if (const Ref<Mob> monster = CreateFloorMonster(cells.back(), true)) Wake(*monster, GetRandomMobLvl(true));
        cells.pop_back();
    }
}

void Generation::RandomTraps() {
    const float chance = TowerMod::isActive(Mod::TrapsPower) ? 0.12f : 0.04f;
    Ref<SceneObject> last;
    Map().Cells().ForEach([&](Vec2i cell) {
        if (!IsFreeFloor(cell) || !IsFarFromHeroes(cell) || Random::Value() > chance) return;
        if (const Ref<SceneObject> trap = PlaceCaveTrap(cell)) last = trap;
    });
    AdoptIfOffline(last);
}

void Generation::RandomEnvironment() {
    Map().Cells().ForEach([&](Vec2i cell) {
        if (!IsFreeFloor(cell) || !Chance(kContainerChance)) return;
        const float worth = Random::Value();
        // Splits the roll into 87% for tier 1, 10% for tier 2 and 3% for tier 3. Unlike monsters
        // and traps, containers may stand close to the heroes.
        PlaceContainer(cell, worth < 0.87f ? 1 : worth < 0.97f ? 2 : 3, true);
    });
}

}  // namespace gloam
