// The scene's map of where agents can walk, one node to a cell, scanned from the solid colliders. One to a scene;
// the template `path_grid` has the usual layers.
#pragma once

#include "platform/navigation/route_planner.h"
#include "platform/scene/scene.h"

namespace gloam {

class PathGrid : public Component {
public:
    // Take effect at the next Scan(). Nodes always lie on whole cells, whatever the centre.
    Vec2 center{24.5f, 24.5f};
    Vec2i size{48, 48};
    LayerMask obstacles;
    LayerMask detours;           // walked round when a way round is near, else walked into: things that break
    float probeDiameter = 0.7f;  // a cell is taken when a collider touches this circle about its centre
    bool scanOnStart = true;     // at the first frame

    // The enabled grid; may be empty.
    static Ref<PathGrid> Active();

    void Scan();
    // Scans the cells that touch `area` again after `delay` seconds of game time.
    void Rescan(const Rect& area, float delay = 0);
    // False outside the grid.
    bool IsWalkable(Vec2i cell) const { return planner_.Map().IsWalkable(cell); }
    RoutePlanner& Planner() { return planner_; }
    // The steps that an agent's first way lasts before it is planned again. They differ from agent to agent in the
    // order in which they first ask, so that a pack does not plan all in one step, and they depend on nothing made
    // before the grid, so that a run goes the same way whatever menus and pictures came before it.
    int FirstPlanSteps(int stepsPerPlan) { return 1 + firstPlans_++ % stepsPerPlan; }

    void OnEnable() override;
    void OnFirstFrame() override;
    void OnPhysicsStep() override { planner_.BeginStep(); }

private:
    void ScanCells(const CellRange& cells);
    Footing Probe(Vec2i cell) const;

    RoutePlanner planner_;
    int firstPlans_ = 0;
};

}  // namespace gloam
