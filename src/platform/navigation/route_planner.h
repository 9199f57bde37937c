// Tells a walker where to head next. All searches of one physics step share a budget, and recent ones are kept.
#pragma once

#include <list>

#include "platform/navigation/route_field.h"
#include "platform/navigation/route_leg.h"

namespace gloam {

class RoutePlanner {
public:
    static constexpr int kCellsPerStep = 1500;

    const WalkMap& Map() const { return map_; }
    void Resize(const CellRange& range);
    void SetFooting(Vec2i cell, Footing footing);

    void BeginStep() { budget_ = kCellsPerStep; }
    // Empty when the answer has to wait for a later step.
    std::optional<RouteLeg> Plan(Vec2 from, Vec2 destination, float radius);

private:
    Vec2i GoalFor(Vec2i start, Vec2 destination) const;
    const RouteField* Search(Vec2i start, Vec2i goal);
    Vec2i FarthestInSight(const RouteField& field, Vec2 from, float radius) const;

    WalkMap map_;
    std::list<RouteField> fields_;  // the most recently used first
    int budget_ = kCellsPerStep;
};

}  // namespace gloam
