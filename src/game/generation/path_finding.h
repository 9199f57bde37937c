// A short search over a map of passable cells. It gives up rather than look far.
#pragma once

#include <optional>
#include <vector>

#include "platform/physics/cell_grid.h"

namespace gloam {

class PathFinding {
public:
    struct Node {
        const Node* parent = nullptr;
        Vec2i position;
        int G = 0;  // Steps from the start.
        int H = 0;  // The estimate of the rest.

        int F() const { return G + H; }
        // The start comes first.
        std::vector<Vec2> GetPathForNode() const;
    };

    // Just the two ends when it gives up, and nothing when there is no way.
    static std::optional<std::vector<Vec2>> FindPath(const CellMask& field, Vec2 startPoint, Vec2 targetPoint);
    // Beside a blocked cell there are no diagonal steps.
    static std::vector<Node> GetNeighbours(const Node& node, Vec2i target, const CellMask& field);
    static int GetDistance(Vec2i from, Vec2i to) { return std::abs(from.x - to.x) + std::abs(from.y - to.y); }
    // The target's cell if it is passable, or else the last one that was.
    static Vec2 GetLastTargetPosition(const CellMask& field, Vec2 targetPoint);

private:
    static inline Vec2 oldPosition_;
};

}  // namespace gloam
