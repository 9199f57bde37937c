/*
 * Searches a map of passable cells with A*, on whole cells. FindPath keeps the cells still to be
 * tried in one list and the finished ones in another, asks GetNeighbours for the next steps, and
 * turns the parent links of the target's node into a path. GetLastTargetPosition stands apart from
 * the search: its remembered cell is static, so all its callers share it.
 */
#include "game/generation/path_finding.h"

#include <deque>

#include "game/generation/floor.h"

namespace gloam {
namespace {

constexpr size_t kMostClosedNodes = 50;
// In squared cells. A target 8 cells across and 4 up is at exactly 64 + 16 = 80 and is still
// searched for; 9 cells straight on give 81, which is too far.
constexpr float kFarthestSqrDistance = 80;
// The four straight steps must stay in front, as GetNeighbours takes the first 4 when diagonals
// are barred.
constexpr Vec2i kSteps[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {-1, -1}, {-1, 1}, {1, -1}};

}  // namespace

std::vector<Vec2> PathFinding::Node::GetPathForNode() const {
    std::vector<Vec2> path;
    for (const Node* node = this; node; node = node->parent) path.push_back(node->position.ToVec2());
    std::ranges::reverse(path);
    return path;
}

std::optional<std::vector<Vec2>> PathFinding::FindPath(const CellMask& field, Vec2 startPoint, Vec2 targetPoint) {
    const Vec2i start = RoundToCell(startPoint);
    const Vec2i target = RoundToCell(targetPoint);
    const bool tooFar = SqrDistance(start.ToVec2(), target.ToVec2()) > kFarthestSqrDistance;
    std::deque<Node> closed;  // Nodes point at their parents in here.
    std::vector<Node> opened{{nullptr, start, 0, GetDistance(start, target)}};
    while (!opened.empty()) {
        const auto best = std::ranges::min_element(opened, {}, &Node::F);
        if (best->position == target) return best->GetPathForNode();
        // Copied before the erase, which would end the life of what best points at. A deque does
        // not move its elements when it grows at the end, so the parent pointers stay good.
        const Node& current = closed.emplace_back(*best);
        opened.erase(best);
        // Tested after the target, so a start in the target's cell still gives its path of one
        // point. The 51st closed node ends the search.
        if (closed.size() > kMostClosedNodes || tooFar) return std::vector{start.ToVec2(), target.ToVec2()};

        for (const Node& next : GetNeighbours(current, target, field)) {
            if (std::ranges::find(closed, next.position, &Node::position) != closed.end()) continue;
            const auto known = std::ranges::find(opened, next.position, &Node::position);
            if (known == opened.end()) {
                // A cheaper way to a waiting cell replaces the whole node, its parent with it.
                opened.push_back(next);
            } else if (known->G > next.G) {
                *known = next;
            }
        }
    }
    return std::nullopt;
}

std::vector<PathFinding::Node> PathFinding::GetNeighbours(const Node& node, Vec2i target, const CellMask& field) {
    const CellRange around = BlockAround(node.position).Within({{1, 1}, field.Range().end});
    const bool hemmedIn = AnyCell(around, [&](Vec2i cell) { return !field.At(cell); });
    std::vector<Node> nodes;
    // A diagonal step costs 1, the same as a straight one.
    for (const Vec2i step : std::span(kSteps).first(hemmedIn ? 4 : 8)) {
        const Vec2i cell = node.position + step;
        if (field.At(cell)) nodes.push_back({&node, cell, node.G + 1, GetDistance(cell, target)});
    }
    return nodes;
}

Vec2 PathFinding::GetLastTargetPosition(const CellMask& field, Vec2 targetPoint) {
    const Vec2i cell = RoundToCell(targetPoint);
    if (field.At(cell)) oldPosition_ = cell.ToVec2();
    return oldPosition_;
}

}  // namespace gloam
