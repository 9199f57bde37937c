/*
 * Runs Dijkstra's search outward from the goal, a budgeted piece at a time. Offer() or OfferAt()
 * records a cheaper way to a cell and pushes a lead onto the heap; Reach() pops the cheapest lead
 * and settles its cell, which offers that cell's neighbours in turn. Entries and heap outlive the
 * call, so a search that ran out of budget goes on where it stopped. Next() gives a final answer
 * once Reach() has returned true for the cell.
 */
#include "platform/navigation/route_field.h"

namespace gloam {
namespace {

constexpr int kStraightCost = 10;
constexpr int kDiagonalCost = 14;
constexpr int kDetourCost = 8 * kStraightCost;

}  // namespace

RouteField::RouteField(const CellRange& range, Vec2i goal) : goal_(goal), entries_(range) {
    Offer(goal, goal, 0);
}

void RouteField::Restart(Vec2i goal) {
    goal_ = goal;
    // Costs must go back to the maximum before the goal is offered: with an old 0 left there,
    // Offer() would refuse it and the heap would stay empty.
    entries_.Fill({});
    frontier_.clear();
    Offer(goal, goal, 0);
}

bool RouteField::Reach(Vec2i cell, const WalkMap& map, int& budget) {
    while (!entries_[cell].settled) {
        if (budget <= 0 || frontier_.empty()) return false;
        std::pop_heap(frontier_.begin(), frontier_.end());
        const Lead lead = frontier_.back();
        frontier_.pop_back();
        // A cell offered again at a lower cost leaves its older, dearer lead in the heap; that one
        // is dropped here without charge to the budget.
        if (entries_[CellOf(lead)].settled) continue;
        Settle(lead, map);
        --budget;
    }
    return true;
}

Vec2i RouteField::Next(Vec2i cell) const {
    const Entry entry = entries_.At(cell);
    return cell + Vec2i{entry.stepX, entry.stepY};
}

void RouteField::Settle(const Lead& lead, const WalkMap& map) {
    const CellRange& range = entries_.Range();
    const Vec2i cell = CellOf(lead);
    const bool inside = cell.x > range.min.x && cell.x < range.end.x - 1 && cell.y > range.min.y &&
                        cell.y < range.end.y - 1 && map.Range().min == range.min && map.Range().end == range.end;
    if (inside) return SettleInside(lead, map.Footings());
    entries_[cell].settled = true;
    // The surcharge falls on the neighbours, whose way enters this cell: if a detour cell costs
    // 10, a straight neighbour is offered 10 + 80 + 10 = 100. A walker that starts on a detour
    // cell pays nothing for it.
    const int cost = lead.cost + (map.At(cell) == Footing::detour ? kDetourCost : 0);
    for (int side = 0; side < 4; ++side) {
        const Vec2i beside = cell + kCellSides[side];
        if (!map.IsWalkable(beside)) continue;
        Offer(beside, cell, cost + kStraightCost);

        // A diagonal step never cuts a corner.
        const Vec2i turn = kCellSides[(side + 1) % 4];
        if (map.At(beside) == Footing::open && map.At(cell + turn) == Footing::open && map.IsWalkable(beside + turn)) {
            Offer(beside + turn, cell, cost + kDiagonalCost);
        }
    }
}

// Offers the neighbours in the order that Settle does, by their places among the values.
void RouteField::SettleInside(const Lead& lead, const CellGrid<Footing>& footings) {
    const Vec2i cell = CellOf(lead);
    const int place = entries_.PlaceOf(cell);
    entries_.AtPlace(place).settled = true;
    const Footing here = footings.AtPlace(place);
    const int cost = lead.cost + (here == Footing::detour ? kDetourCost : 0);
    const int height = entries_.Range().Height();
    // Values lie column by column: with a height of 100, the next cell in x is 100 places on and
    // the next in y is 1.
    const auto placeOf = [&](Vec2i side) { return place + side.x * height + side.y; };
    // Every search settles each cell it passes once, so the four sides are laid out, each with its steps known.
#pragma GCC unroll 4
    for (int side = 0; side < 4; ++side) {
        const Vec2i step = kCellSides[side];
        const int beside = placeOf(step);
        const Footing besideFooting = footings.AtPlace(beside);
        if (besideFooting == Footing::blocked) continue;
        OfferAt(beside, cell + step, step * -1, cost + kStraightCost);

        const Vec2i turn = kCellSides[(side + 1) % 4];
        if (besideFooting == Footing::open && footings.AtPlace(placeOf(turn)) == Footing::open &&
            footings.AtPlace(placeOf(step + turn)) != Footing::blocked) {
            OfferAt(placeOf(step + turn), cell + step + turn, (step + turn) * -1, cost + kDiagonalCost);
        }
    }
}

void RouteField::Improve(int place, Vec2i cell, Vec2i step, int cost) {
    Entry& entry = entries_.AtPlace(place);
    entry = {cost, static_cast<int8_t>(step.x), static_cast<int8_t>(step.y), false};
    Push(cost, cell);
}

void RouteField::Offer(Vec2i cell, Vec2i toward, int cost) {
    Entry& entry = entries_[cell];
    // A tie keeps the earlier offer, so the order of offers can decide between equal ways. Nor is
    // a settled cell reopened, as later offers are no cheaper.
    if (cost >= entry.cost) return;
    entry = {cost, static_cast<int8_t>(toward.x - cell.x), static_cast<int8_t>(toward.y - cell.y), false};
    Push(cost, cell);
}

void RouteField::Push(int cost, Vec2i cell) {
    const Vec2i steps = cell - entries_.Range().min;
    frontier_.push_back({cost, static_cast<uint16_t>(steps.x), static_cast<uint16_t>(steps.y)});
    std::push_heap(frontier_.begin(), frontier_.end());
}

}  // namespace gloam
