#include "platform/physics/figure.h"

#include <box2d/b2_distance.h>

#include <bit>

#include "platform/physics/box2d_math.h"

namespace gloam {
namespace {

constexpr int kMaxAdvances = 24;

// The way from the nearest point of `from`'s hull to the nearest point of `to`'s; zero when the hulls meet.
Vec2 BetweenPolygons(const Convex& from, const Convex& to) {
    const HullPoints fromPoints = ToBox2D(from);
    const HullPoints toPoints = ToBox2D(to);
    b2DistanceInput input;
    input.proxyA.Set(fromPoints.data(), from.count, 0);
    input.proxyB.Set(toPoints.data(), to.count, 0);
    input.transformA.SetIdentity();
    input.transformB.SetIdentity();
    input.useRadii = false;
    b2SimplexCache cache{};
    b2DistanceOutput output{};
    b2Distance(&output, &cache, &input);
    return FromBox2D(output.pointB - output.pointA);
}

Vec2 BetweenHulls(const Convex& from, const Convex& to) {
    return from.count == 1 && to.count == 1 ? to.points[0] - from.points[0] : BetweenPolygons(from, to);
}

bool Overlap(const Convex& first, const Convex& second) {
    const float reach = first.radius + second.radius + kTouchingGap;
    return BetweenHulls(first, second).SqrLength() <= reach * reach;
}

// Advances again and again to the line that separates the two, which a convex shape can never overshoot.
std::optional<Impact> Cast(const Convex& shape, Vec2 travel, const Convex& target) {
    Impact impact{0, -travel.Normalized()};
    for (int advance = 0; advance < kMaxAdvances; ++advance) {
        const Vec2 apart = BetweenHulls(target, shape.Shifted(travel * impact.fraction));
        const float distance = apart.Length();
        const float gap = distance - shape.radius - target.radius;
        if (distance > kTouchingGap) impact.normal = apart / distance;
        if (gap <= kTouchingGap) break;

        const float closing = -Dot(travel, impact.normal);
        if (closing * (1 - impact.fraction) < gap) return std::nullopt;
        impact.fraction += gap / closing;
    }
    return impact;
}

Convex BoxOf(const Rect& area, const Affine& place) {
    return Convex::Box(area.Center(), area.Size(), place);
}

// Visits the solid cells that may touch a rectangle of the world, until `visit` returns true.
template <class Visit>
bool AnyCellNear(const Figure& field, const Rect& area, Visit visit) {
    const Rect local = BoxOf(area, field.place.Inverse()).Bounds();
    const CellRange range = CellRange::Covering(local.Min(), local.Max()).Within(field.cells->Range());
    for (int x = range.min.x; x < range.end.x; ++x) {
        for (int y = range.min.y; y < range.end.y; ++y) {
            if (field.cells->At({x, y}) && visit(Convex::Box(Vec2i{x, y}.ToVec2(), {1, 1}, field.place))) return true;
        }
    }
    return false;
}

std::optional<CellCrossing> FirstSolidCell(Vec2 from, Vec2 travel, const Figure& field) {
    const auto isSolid = [](Vec2i, uint8_t solid) { return solid != 0; };
    // A floor's tiles are only moved into place, never turned or scaled, and the brains look across them many times in
    // a step: the way into the cells' space is then a subtraction, which gives what the inverse would.
    if (field.place.xAxis == Vec2{1, 0} && field.place.yAxis == Vec2{0, 1}) {
        const Vec2 origin = field.place.origin;
        return field.cells->FirstOnSegment(from - origin, from + travel - origin, isSolid);
    }
    const Affine toCells = field.place.Inverse();
    return field.cells->FirstOnSegment(toCells.Point(from), toCells.Point(from + travel), isSolid);
}

std::optional<Impact> CastPointAtCells(Vec2 from, Vec2 travel, const Figure& field) {
    const auto crossing = FirstSolidCell(from, travel, field);
    if (!crossing) return std::nullopt;
    const bool startsInside = crossing->normal == Vec2{};
    return Impact{crossing->fraction, (startsInside ? -travel : field.place.Vector(crossing->normal)).Normalized()};
}

std::optional<Impact> CastAtCells(const Convex& shape, Vec2 travel, const Figure& field) {
    std::optional<Impact> first;
    AnyCellNear(field, Swept(shape.Bounds(), travel), [&](const Convex& cell) {
        const auto impact = Cast(shape, travel, cell);
        if (impact && (!first || impact->fraction < first->fraction)) first = impact;
        return false;
    });
    return first;
}

}  // namespace

Convex Convex::Circle(Vec2 center, float radius) {
    return {1, std::abs(radius), {center}};
}

Convex Convex::Box(Vec2 center, Vec2 size, const Affine& place) {
    const auto corner = [&](float x, float y) { return place.Point(center + Vec2{size.x * x, size.y * y} * 0.5f); };
    return {4, 0, {corner(-1, -1), corner(1, -1), corner(1, 1), corner(-1, 1)}};
}

Convex Convex::Shifted(Vec2 shift) const {
    Convex shifted = *this;
    for (int i = 0; i < count; ++i) shifted.points[i] += shift;
    return shifted;
}

Vec2 Convex::Center() const {
    Vec2 sum;
    for (Vec2 point : Points()) sum += point;
    return sum / static_cast<float>(count);
}

Rect Convex::Bounds() const {
    Vec2 lower = points[0];
    Vec2 upper = points[0];
    for (Vec2 point : Points()) {
        lower = {std::min(lower.x, point.x), std::min(lower.y, point.y)};
        upper = {std::max(upper.x, point.x), std::max(upper.y, point.y)};
    }
    return Rect::FromCorners(lower, upper).Expanded(radius);
}

Rect Figure::Bounds() const {
    if (!cells) return convex.Bounds();
    const Vec2 halfCell{0.5f, 0.5f};
    const CellRange& range = cells->Range();
    return BoxOf(Rect::FromCorners(range.min.ToVec2() - halfCell, range.end.ToVec2() - halfCell), place).Bounds();
}

bool Overlap(const Convex& shape, const Figure& figure) {
    if (!figure.cells) return Overlap(shape, figure.convex);
    return AnyCellNear(figure, shape.Bounds(), [&](const Convex& cell) { return Overlap(shape, cell); });
}

bool OverlapFigures(const Figure& first, const Figure& second) {
    if (!first.cells) return Overlap(first.convex, second);
    return !second.cells && Overlap(second.convex, first);
}

std::optional<Impact> Cast(const Convex& shape, Vec2 travel, const Figure& figure) {
    if (!figure.cells) return Cast(shape, travel, figure.convex);
    const bool isPoint = shape.count == 1 && shape.radius == 0;
    return isPoint ? CastPointAtCells(shape.points[0], travel, figure) : CastAtCells(shape, travel, figure);
}

bool Crosses(Vec2 from, Vec2 travel, const Figure& figure) {
    if (figure.cells) return FirstSolidCell(from, travel, figure).has_value();
    return Cast(Convex::Circle(from, 0), travel, figure.convex).has_value();
}

namespace {

// The part of the way from `start` along `way` that lies in the cell, as fractions of the way; empty when it misses.
std::optional<std::pair<float, float>> PieceInCell(Vec2 start, Vec2 way, Vec2i cell) {
    const Vec2 low = cell.ToVec2() - Vec2{0.5f, 0.5f};
    const Vec2 high = cell.ToVec2() + Vec2{0.5f, 0.5f};
    float enters = 0;
    float leaves = 1;
    for (const auto axis : {&Vec2::x, &Vec2::y}) {
        if (way.*axis == 0) {
            if (!(start.*axis >= low.*axis && start.*axis <= high.*axis)) return std::nullopt;
            continue;
        }
        const float one = (low.*axis - start.*axis) / way.*axis;
        const float other = (high.*axis - start.*axis) / way.*axis;
        enters = std::max(enters, std::min(one, other));
        leaves = std::min(leaves, std::max(one, other));
    }
    if (!(enters <= leaves)) return std::nullopt;
    return std::pair(enters, leaves);
}

// How far a point of a solid cell lies from every cell that is not solid. The nearest such cell is a side's neighbour,
// or a corner's whose two sides are solid; beyond them every cell lies a cell farther than a side.
float DepthAt(Vec2 point, Vec2i cell, const CellMask& cells) {
    const Vec2 inCell = point - cell.ToVec2();
    const float west = inCell.x + 0.5f;
    const float east = 0.5f - inCell.x;
    const float south = inCell.y + 0.5f;
    const float north = 0.5f - inCell.y;
    const auto solid = [&](int dx, int dy) { return cells.At(cell + Vec2i{dx, dy}) != 0; };
    const float nearestSide = std::max(std::min({west, east, south, north}), 0.f);
    float nearest = (1 + nearestSide) * (1 + nearestSide);
    const auto keep = [&](float squared) { nearest = std::min(nearest, squared); };
    const bool w = solid(-1, 0);
    const bool e = solid(1, 0);
    const bool s = solid(0, -1);
    const bool n = solid(0, 1);
    if (!w) keep(west * west);
    if (!e) keep(east * east);
    if (!s) keep(south * south);
    if (!n) keep(north * north);
    if (w && s && !solid(-1, -1)) keep(west * west + south * south);
    if (e && s && !solid(1, -1)) keep(east * east + south * south);
    if (w && n && !solid(-1, 1)) keep(west * west + north * north);
    if (e && n && !solid(1, 1)) keep(east * east + north * north);
    return std::sqrt(nearest);
}

// The depth of a way into the solid cells from the cell where it first crosses one.
float DepthFrom(const CellCrossing& crossing, Vec2 from, Vec2 travel, const Figure& field) {
    constexpr int kCellsTried = 6;
    if (field.place.xAxis != Vec2{1, 0} || field.place.yAxis != Vec2{0, 1}) return 0.f;

    // The middles of the pieces of the way in the first solid cell and in the solid cells right after it, in the
    // cells' space as FirstSolidCell reads it; the deepest of them.
    const Vec2 start = from - field.place.origin;
    const Vec2 way = from + travel - field.place.origin - start;
    const CellMask& cells = *field.cells;
    float depth = 0;
    Vec2i cell = crossing.cell;
    for (int tried = 0; tried < kCellsTried && cells.At(cell); ++tried) {
        const auto piece = PieceInCell(start, way, cell);
        if (!piece) break;
        depth = std::max(depth, DepthAt(start + way * ((piece->first + piece->second) / 2), cell, cells));
        if (piece->second >= 1) break;
        const Vec2i next = CellAt(start + way * std::min(piece->second + 1e-3f, 1.f));
        if (next == cell) break;
        cell = next;
    }
    return depth;
}

// A neighbour of a cell for each bit of its surroundings.
constexpr Vec2i kEightSides[] = {{1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};

}  // namespace

CellSurroundings SurroundingsOf(const CellMask& cells) {
    CellSurroundings surroundings(cells.Range().Grown(1));
    surroundings.Range().ForEach([&](Vec2i cell) {
        uint16_t around = cells.At(cell) ? kSolidCell : 0;
        for (int side = 0; side < 8; ++side) {
            if (cells.At(cell + kEightSides[side])) around |= 1 << side;
        }
        surroundings[cell] = around;
    });
    return surroundings;
}

std::optional<float> DepthInCells(Vec2 from, Vec2 travel, const Figure& field) {
    const auto crossing = FirstSolidCell(from, travel, field);
    if (!crossing) return std::nullopt;
    return DepthFrom(*crossing, from, travel, field);
}

// The walk over the surroundings meets the cells that FirstSolidCell's walk over the cells meets, from the same two
// points: a cell that is solid stops both. A solid cell that is no neighbour of any cell of the walk lies a cell or
// more from all of them, and the line through the way passes a neighbour's square no nearer than the way itself does.
CellsOnWay MeasureWayInCells(Vec2 from, Vec2 travel, const Figure& field) {
    if (!field.surroundings || field.place.xAxis != Vec2{1, 0} || field.place.yAxis != Vec2{0, 1}) {
        const auto depth = DepthInCells(from, travel, field);
        return {depth.has_value(), depth.value_or(0)};
    }
    const Vec2 origin = field.place.origin;
    const Vec2 start = from - origin;
    const float length = travel.Length();
    const Vec2 across = length > 0 ? travel.Perpendicular() * (1 / length) : Vec2{};
    // How far a cell's square reaches across the line from its middle.
    const float reach = 0.5f * (std::abs(across.x) + std::abs(across.y));
    float clearance = 1;
    const auto meets = [&](Vec2i cell, uint16_t around) {
        if (around == 0) return false;
        if (around & kSolidCell) return true;
        if (clearance <= 0) return false;
        const float middle = Dot(across, cell.ToVec2() - start);
        for (unsigned bits = around; bits != 0; bits &= bits - 1) {
            const float offset = middle + Dot(across, kEightSides[std::countr_zero(bits)].ToVec2());
            clearance = std::min(clearance, std::abs(offset) - reach);
        }
        return false;
    };
    const auto crossing = field.surroundings->FirstOnSegment(start, from + travel - origin, meets);
    if (crossing) return {true, DepthFrom(*crossing, from, travel, field)};
    return {false, std::max(clearance, 0.f)};
}

Rect Swept(const Rect& bounds, Vec2 travel) {
    return Rect::FromCorners(bounds.Min() + Vec2{std::min(travel.x, 0.0f), std::min(travel.y, 0.0f)},
                             bounds.Max() + Vec2{std::max(travel.x, 0.0f), std::max(travel.y, 0.0f)});
}

}  // namespace gloam
