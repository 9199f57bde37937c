/*
 * Keeps two separate pictures of where one can walk: the path finder's grid, which is fitted and
 * scanned, and passageMap, which is filled by marking or by physics probes. Refreshing one does
 * not refresh the other: RegenerateArea with a point changes the map, and with a collider it
 * changes the grid. The map needs its size from InitGrid before cells can be marked or probed
 * around a point; ProbeArena sees to that itself. Obstacles report to the grid through
 * WorldGrid::OfScene.
 */
#include "game/generation/world_grid.h"

#include "game/core/game_manager.h"
#include "game/generation/generation.h"
#include "game/generation/generation_manager.h"
#include "platform/navigation/path_grid.h"
#include "platform/physics/physics.h"

namespace gloam {
namespace {

constexpr float kFineProbe = 1.f / 3;
constexpr float kCoarseProbe = 0.5f;
constexpr float kUpdateDelay = 0.1f;
constexpr float kSettlingSeconds = 0.02f;

// Centres the grid between two cells. An odd side loses a cell for that, unless it is to be kept whole.
void FitAndScan(Vec2i size, bool keepOddSides) {
    const Ref<PathGrid> grid = PathGrid::Active();
    if (!grid) return;
    // A floor of 41 by 30 has halves of 20 and 15, so the centre is 20.5, 15.5 and the size 40 by
    // 30, or 41 by 30 with odd sides kept.
    const Vec2i half{size.x / 2, size.y / 2};
    grid->center = half.ToVec2() + Vec2(0.5f, 0.5f);
    grid->size = keepOddSides ? size : half * 2;
    grid->Scan();
}

bool IsClear(Vec2i cell, float probeSide, LayerMask layers) {
    return !Physics::OverlapBox(cell.ToVec2(), {probeSide, probeSide}, layers);
}

}  // namespace

REFLECT(WorldGrid, Component) {
    FIELDS(layer, freezeRecalculate);
}
REFLECT(PathFindingObstacle, Component) {}

Ref<WorldGrid> WorldGrid::OfScene() {
    const Ref<GameManager> manager = GameManager::Instance;
    if (!manager) return {};
    // Looked up once and then kept on the manager.
    if (!manager->WG) manager->WG = manager->GetComponent<WorldGrid>();
    return manager->WG;
}

void WorldGrid::InitGrid(int sizeX, int sizeY) {
    passageMap = CellMask({{0, 0}, {sizeX, sizeY}});
}

void WorldGrid::MarkWalkable(Vec2i cell) {
    // The range ends before its upper bound, so the last row and column are left out too: a map of
    // 10 by 10 takes marks from 0 to 8. Other cells are ignored.
    if (CellRange{{0, 0}, passageMap.Range().end - Vec2i{1, 1}}.Contains(cell)) passageMap[cell] = true;
}

void WorldGrid::GenerateGrid(int minX, int minY, int fullSizeX, int fullSizeY) {
    // The freeze holds for this method and the delayed one that calls it. The custom grid and the
    // area updates do not ask for it.
    if (freezeRecalculate) return;
    const std::optional<Floor>& floor = GenerationManager::Instance->GEN->floor;
    if (!floor) {
        Log::Info("A START : floor is null, return");
        // With no floor to measure, the grid is scanned at the size and place it already has.
        if (PathGrid::Active()) PathGrid::Active()->Scan();
        return;
    }
    const BoolGrid cells = floor->GetBoolMap();
    const bool arena = GameManager::Instance->BossArena;
    FitAndScan({cells.Width(), cells.Height()}, arena);
    // The full sizes serve as the end of the range, not as a length from the minimum.
    if (arena) ProbeArena({{minX, minY}, {fullSizeX, fullSizeY}});
}

void WorldGrid::ProbeArena(const CellRange& cells) {
    // Only an empty map gets its size here. One that exists keeps it, and cells beyond it are
    // reported below instead of written.
    if (passageMap.Range().Empty()) InitGrid(cells.end.x, cells.end.y);
    const CellRange& map = passageMap.Range();
    if (map.Empty()) return;
    cells.ForEach([&](Vec2i cell) {
        if (map.Contains(cell)) {
            passageMap[cell] = IsClear(cell, kFineProbe, layer);
        } else {
            Log::Warning("PassageMap Error (point [{0}x{1}], passageMap size: {2}x{3})", cell.x, cell.y, map.Width(),
                         map.Height());
        }
    });
}

Routine WorldGrid::GenerateGridWithDelay(int minX, int minY, int fullSizeX, int fullSizeY) {
    // The floor and the arena flag are read after the wait, so the grid follows their state at
    // that time.
    co_await PhysicsStep();
    GenerateGrid(minX, minY, fullSizeX, fullSizeY);
}

void WorldGrid::GenerateCustomGrid(int minX, int minY, int fullSizeX, int fullSizeY) {
    // Here the size is the difference: from 5 to 25 makes 20.
    FitAndScan({fullSizeX - minX, fullSizeY - minY}, false);
}

void WorldGrid::RegenerateArea(Vec2i point, int radius) {
    ProbeAround(point, radius, kFineProbe, layer);
}

void WorldGrid::RegenerateArea(Vec2i point, int radius, LayerMask customLayer) {
    ProbeAround(point, radius, kCoarseProbe, customLayer);
}

void WorldGrid::ProbeAround(Vec2i point, int radius, float probeSide, LayerMask layers) {
    // The range excludes its end, so radius 2 around 10 covers 8 to 11, and radius 0 covers
    // nothing. Row and column 0 are cut off and keep their values.
    const CellRange square = CellRange{point, point}.Grown(radius);
    square.Within({{1, 1}, passageMap.Range().end}).ForEach([&](Vec2i cell) {
        passageMap[cell] = IsClear(cell, probeSide, layers);
    });
}

void WorldGrid::RegenerateArea(Ref<Collider> coll) {
    if (const Ref<PathGrid> grid = PathGrid::Active()) grid->Rescan(coll ? coll->Bounds() : Rect(), kUpdateDelay);
}

// An object that has just been switched off still has to free its place, hence the search of inactive children.
void PathFindingObstacle::RequestUpdate() const {
    const Ref<WorldGrid> grid = WorldGrid::OfScene();
    // Objects may go when there is no scene manager any more, and then there is nothing to update.
    if (!grid) return;
    for (const Ref<Collider>& collider : GetComponentsInChildren<Collider>(Inactive::Include)) {
        // A trigger does not block the way.
        if (!collider->IsTrigger()) grid->RegenerateArea(collider);
    }
}

Routine PathFindingObstacle::UpdateOnceSettled() {
    // OnEnable has already asked once; this asks again a moment after the first frame.
    co_await RealSeconds(kSettlingSeconds);
    RequestUpdate();
}

}  // namespace gloam
