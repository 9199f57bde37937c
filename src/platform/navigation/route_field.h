// The shortest ways to one goal cell from everywhere. The search spreads outward from the goal only as far as it has
// been asked to, and can be taken up again, so a whole pack that chases one hero shares a single search.
#pragma once

#include <algorithm>
#include <vector>

#include "platform/navigation/walk_map.h"

namespace gloam {

class RouteField {
public:
    RouteField(const CellRange& range, Vec2i goal);

    Vec2i Goal() const { return goal_; }
    // Starts over toward another goal, in the memory that it has.
    void Restart(Vec2i goal);
    // Searches until the way from `cell` is known. Each cell that it settles is taken from `budget`; false when that
    // runs out first.
    bool Reach(Vec2i cell, const WalkMap& map, int& budget);
    // The next cell on the way from one that was reached; the goal leads to itself.
    Vec2i Next(Vec2i cell) const;

private:
    struct Entry {
        int cost = std::numeric_limits<int>::max();
        int8_t stepX = 0;
        int8_t stepY = 0;
        bool settled = false;
    };

    // A cell as its steps from the map's lower left corner, a map being at most 1024 cells a side: eight bytes, which
    // the frontier moves at every level of its heap.
    struct Lead {
        int cost;
        uint16_t x;
        uint16_t y;

        bool operator<(const Lead& other) const { return cost > other.cost; }
    };

    void Settle(const Lead& lead, const WalkMap& map);
    // The same for a cell that is not at the edge of the map, whose neighbours all lie in it.
    void SettleInside(const Lead& lead, const CellGrid<Footing>& footings);
    void Offer(Vec2i cell, Vec2i toward, int cost);
    // In line, as most offers inside the map come to nothing: the cell is already as near or nearer.
    void OfferAt(int place, Vec2i cell, Vec2i step, int cost) {
        if (cost < entries_.AtPlace(place).cost) Improve(place, cell, step, cost);
    }
    void Improve(int place, Vec2i cell, Vec2i step, int cost);
    void Push(int cost, Vec2i cell);
    Vec2i CellOf(const Lead& lead) const { return entries_.Range().min + Vec2i{lead.x, lead.y}; }

    Vec2i goal_;
    CellGrid<Entry> entries_;
    std::vector<Lead> frontier_;  // a heap, cheapest on top
};

}  // namespace gloam
