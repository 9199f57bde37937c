/*
 * Carves a cave in which all open areas are connected. The constructor scatters rock at random,
 * smooths it once, collects the open areas as hollows and digs passages between them; each step
 * works on the grid that the previous one left. ReturnFloor then copies the open cells into a
 * floor with a border. Passages and hollows point into hollows_, so that list must not grow or be
 * reordered once connecting has begun.
 */
#include "game/generation/cave_map.h"

#include "platform/common/lists.h"
#include "platform/common/random.h"

namespace gloam {
namespace {

constexpr int kBalancedRock = 4;  // With this many of its eight neighbours rock, a cell stays as it is.
constexpr Vec2i kSides[] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};

}  // namespace

CaveMap::CaveMap(Vec2i size, float fillPercent) : open_({{0, 0}, size}) {
    RandomFillMap(fillPercent);
    SmoothMap();
    FindHollows();
    // Connecting begins with the first hollow, so there has to be one.
    if (!IsSolid()) ConnectClosestRooms();
}

void CaveMap::RandomFillMap(float fillPercent) {
    // The outermost ring is left out of the random filling. A higher percentage means more rock:
    // 45 leaves about 55 of 100 cells open.
    open_.Range().Grown(-1).ForEach([&](Vec2i cell) { open_[cell] = Random::Range(0.f, 100.f) >= fillPercent; });
}

// In place, so later cells see what became of earlier ones.
void CaveMap::SmoothMap() {
    open_.Range().ForEach([&](Vec2i cell) {
        int rock = 0;
        BlockAround(cell).ForEach([&](Vec2i near) { rock += near != cell && !open_.At(near); });
        // Five or more rock neighbours turn the cell to rock, three or fewer open it.
        if (rock != kBalancedRock) open_[cell] = rock < kBalancedRock;
    });
}

void CaveMap::FindHollows() {
    CellMask seen(open_.Range());
    open_.Range().ForEach([&](Vec2i cell) {
        if (open_[cell] && !seen[cell]) hollows_.push_back(Flood(cell, seen));
    });
    // Puts the largest hollow first, where ConnectClosestRooms takes its starting point. Sorting
    // has to happen before any pointers to hollows are kept.
    std::ranges::stable_sort(hollows_, std::greater(), &Hollow::size);
}

CaveMap::Hollow CaveMap::Flood(Vec2i start, CellMask& seen) const {
    Hollow hollow;
    std::vector<Vec2i> cells{start};
    // `size` is also the reading position: cells before it are done, those after it still wait,
    // and the flood ends when it catches up. Cells are marked as seen when they are queued, so
    // none is queued twice.
    for (seen[start] = true; hollow.size < Count(cells); ++hollow.size) {
        const Vec2i cell = cells[hollow.size];
        bool edge = false;
        for (const Vec2i side : kSides) {
            edge |= !open_.At(cell + side);
            if (open_.At(cell + side) && !std::exchange(seen[cell + side], 1)) cells.push_back(cell + side);
        }
        // Only cells with rock on one of their four sides are kept, which spares Shorten from
        // comparing the inner ones.
        if (edge) hollow.edgeTiles.push_back(cell);
    }
    return hollow;
}

// First each lone hollow is joined to its nearest, and then the groups to the largest hollow's, shortest gap first.
void CaveMap::ConnectClosestRooms() {
    hollows_.front().reached = true;
    for (Hollow& hollow : hollows_) {
        Passage nearest;
        // A hollow that an earlier one has already joined is skipped. If it is the only hollow,
        // `nearest` stays empty and nothing is dug.
        if (hollow.connected.empty()) Shorten(nearest, hollow, false);
        if (nearest.from) CreatePassage(nearest);
    }
    while (!std::ranges::all_of(hollows_, &Hollow::reached)) {
        Passage nearest;
        for (Hollow& hollow : hollows_) {
            // Each round links an unreached hollow to a reached one, so at least one more is
            // reached and the loop must end.
            if (!hollow.reached) Shorten(nearest, hollow, true);
        }
        CreatePassage(nearest);
    }
}

void CaveMap::Shorten(Passage& best, Hollow& from, bool onlyToReached) {
    for (Hollow& to : hollows_) {
        if (&to == &from || (onlyToReached && !to.reached)) continue;
        for (const Vec2i start : from.edgeTiles) {
            for (const Vec2i end : to.edgeTiles) {
                const float sqrLength = (end - start).ToVec2().SqrLength();
                // Squared lengths compare just like lengths and need no root. On a tie the pair
                // found first stays.
                if (sqrLength < best.sqrLength) best = {&from, &to, start, end, sqrLength};
            }
        }
    }
}

void CaveMap::CreatePassage(const Passage& passage) {
    // If one side is already reached, the mark spreads to the other side's whole group.
    if (passage.from->reached) passage.to->SetReached();
    if (passage.to->reached) passage.from->SetReached();
    passage.from->connected.push_back(passage.to);
    passage.to->connected.push_back(passage.from);
    for (const Vec2i cell : GetLine(passage.start, passage.end)) {
        // Opens the cell and its four neighbours, so the passage is wider than the line itself.
        open_[cell] = true;
        for (const Vec2i side : kSides) {
            if (open_.Range().Contains(cell + side)) open_[cell + side] = true;
        }
    }
}

void CaveMap::Hollow::SetReached() {
    // Links run both ways, so without this stop the recursion would go back and forth for ever.
    if (std::exchange(reached, true)) return;
    for (Hollow* other : connected) other->SetReached();
}

// Walks the longer axis one cell at a time and drifts sideways when the error fills up. From (0,
// 0) to (4, 2) it gives (0, 0), (1, 1), (2, 1), (3, 2). The end is left out, which does not matter
// to CreatePassage because it is already open.
std::vector<Vec2i> CaveMap::GetLine(Vec2i from, Vec2i to) {
    const Vec2i way = to - from;
    Vec2i step{Clamp(way.x, -1, 1), 0};
    Vec2i drift{0, Clamp(way.y, -1, 1)};
    int longest = std::abs(way.x);
    int shortest = std::abs(way.y);
    // For a steep way the axes trade places, so that the loop can treat `step` as the longer one.
    if (longest < shortest) {
        std::swap(longest, shortest);
        std::swap(step, drift);
    }
    std::vector<Vec2i> line;
    for (int error = longest / 2; Count(line) < longest; from += step) {
        line.push_back(from);
        error += shortest;
        if (error < longest) continue;
        from += drift;
        error -= longest;
    }
    return line;
}

Floor CaveMap::ReturnFloor() const {
    const CellRange bordered = open_.Range().Grown(kBorder);
    Floor floor(bordered.Width(), bordered.Height());
    open_.Range().ForEach([&](Vec2i cell) {
        // The border puts bordered.min below zero, so subtracting it shifts the cave inward: with
        // a border of 2, cell (0, 0) lands on (2, 2).
        if (open_.At(cell)) floor.SetTile(cell - bordered.min, c::TileTypes::floor);
    });
    return floor;
}

}  // namespace gloam
