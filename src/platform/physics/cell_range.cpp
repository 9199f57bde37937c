#include "platform/physics/cell_range.h"

#include <cmath>

namespace gloam {
namespace {

// Far beyond any map, and small enough for sums of cells to fit an int.
constexpr float kFarthestCell = 1e6f;

int CellOf(float coordinate) {
    const float inRange = coordinate > -kFarthestCell ? std::min(coordinate, kFarthestCell) : -kFarthestCell;
    return static_cast<int>(std::floor(inRange + 0.5f));
}

}  // namespace

Vec2i CellAt(Vec2 point) {
    return {CellOf(point.x), CellOf(point.y)};
}

CellRange CellRange::Covering(Vec2 lower, Vec2 upper) {
    return {CellAt(lower), CellAt(upper) + Vec2i{1, 1}};
}

}  // namespace gloam
