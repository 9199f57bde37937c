/*
 * Probes the physics colliders cell by cell and gives the result to the route planner. Scan lays
 * out the range and fills it, Rescan renews a part of it, and both end in ScanCells. Agents find
 * the grid through Active, which gives the one enabled last.
 */
#include "platform/navigation/path_grid.h"

#include "platform/physics/physics.h"

namespace gloam {
namespace {

constexpr int kLargestSide = 1024;

Ref<PathGrid> lastEnabled;

}  // namespace

REFLECT(PathGrid, Component) {
    FIELDS(center, size, obstacles, detours, probeDiameter, scanOnStart);
    METHODS(Scan);
}

Ref<PathGrid> PathGrid::Active() {
    return lastEnabled && lastEnabled->IsActiveAndEnabled() ? lastEnabled : nullptr;
}

void PathGrid::OnEnable() {
    lastEnabled = this;
}

void PathGrid::OnFirstFrame() {
    if (scanOnStart) Scan();
}

void PathGrid::Scan() {
    // A negative side becomes 0, which leaves the grid without cells.
    const Vec2i sides{Clamp(size.x, 0, kLargestSide), Clamp(size.y, 0, kLargestSide)};
    // With the defaults this is 24.5 - 47 / 2 = 1, so the cells run from 1 to 48 on each axis.
    const Vec2i first = CellAt(center - (sides - Vec2i{1, 1}).ToVec2() / 2);
    planner_.Resize({first, first + sides});
    ScanCells(planner_.Map().Range());
}

void PathGrid::Rescan(const Rect& area, float delay) {
    const CellRange cells = CellRange::Covering(area.Min(), area.Max());
    if (delay > 0) {
        // The cells are fixed now, but the colliders are probed when the delay is over.
        After(delay, [this, cells] { ScanCells(cells); });
    } else {
        ScanCells(cells);
    }
}

void PathGrid::ScanCells(const CellRange& cells) {
    // Cut to the map, so an area may reach past the grid's edge.
    cells.Within(planner_.Map().Range()).ForEach([&](Vec2i cell) { planner_.SetFooting(cell, Probe(cell)); });
}

Footing PathGrid::Probe(Vec2i cell) const {
    Footing footing = Footing::open;
    for (const Ref<Collider>& collider :
         Physics::OverlapCircleAll(cell.ToVec2(), probeDiameter / 2, obstacles | detours)) {
        if (collider->IsTrigger()) continue;
        // Blocked outranks detour, so an obstacle ends the search, while a detour must look on for
        // an obstacle behind it.
        if (obstacles.Contains(collider->Owner()->Layer())) return Footing::blocked;
        footing = Footing::detour;
    }
    return footing;
}

}  // namespace gloam
