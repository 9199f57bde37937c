// Fits the path finder's grid to the floor, and keeps the game's own map of the cells that can be walked.
// It sits beside the scene manager.
#pragma once

#include "platform/physics/cell_grid.h"
#include "platform/scene/scene.h"

namespace gloam {

class Collider;

class WorldGrid : public Component {
public:
    LayerMask layer;  // What blocks a cell when the map is filled by probing.
    bool freezeRecalculate = false;
    CellMask passageMap;

    // The scene manager's; empty outside a run.
    static Ref<WorldGrid> OfScene();

    void InitGrid(int sizeX, int sizeY);
    void MarkWalkable(Vec2i cell);
    // Fits and scans the path finder's grid. Only a boss arena uses the bounds, as the cells to probe.
    void GenerateGrid(int minX, int minY, int fullSizeX, int fullSizeY);
    Routine GenerateGridWithDelay(int minX, int minY, int fullSizeX, int fullSizeY);
    void GenerateCustomGrid(int minX, int minY, int fullSizeX, int fullSizeY);

    void RegenerateArea(Vec2i point, int radius);
    void RegenerateArea(Vec2i point, int radius, LayerMask customLayer);
    // Has the path finder look at the collider's place again shortly.
    void RegenerateArea(Ref<Collider> coll);

private:
    void ProbeArena(const CellRange& cells);
    void ProbeAround(Vec2i point, int radius, float probeSide, LayerMask layers);
};

// Keeps the path finder aware of a blocking object as it comes and goes.
class PathFindingObstacle : public Component {
public:
    void OnEnable() override { RequestUpdate(); }
    void OnFirstFrame() override { Start(UpdateOnceSettled()); }
    void OnDisable() override { RequestUpdate(); }
    void OnDestroy() override { RequestUpdate(); }

private:
    void RequestUpdate() const;
    Routine UpdateOnceSettled();
};

}  // namespace gloam
