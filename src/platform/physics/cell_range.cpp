#include "platform/physics/cell_range.h"

#include <algorithm>

namespace gloam {
namespace {

// Far beyond any map, and small enough for sums of cells to fit an int.
constexpr float kFarthestCell = 1e6f;

// The floor by hand: the sum lies well within an int, and std::floor is a call into the library, which a walk along a
// line of cells makes for every cell.
int CellOf(float coordinate) {
    const float inRange = coordinate > -kFarthestCell ? std::min(coordinate, kFarthestCell) : -kFarthestCell;
    const float shifted = inRange + 0.5f;
    const int truncated = static_cast<int>(shifted);
    return static_cast<float>(truncated) > shifted ? truncated - 1 : truncated;
}

}  // namespace

Vec2i CellAt(Vec2 point) {
    return {CellOf(point.x), CellOf(point.y)};
}

CellRange CellRange::Covering(Vec2 lower, Vec2 upper) {
    return {CellAt(lower), CellAt(upper) + Vec2i{1, 1}};
}

}  // namespace gloam
