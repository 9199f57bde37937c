// What the index files on a few crowded layers, sorted into the cells of a coarse grid. The senses of a crowd look at
// the same layers many times in one step, while those stay as filed: one sorting then spares every look its walk down
// the trees, and what a look reads lies together in memory. A few bodies leave their filed bounds in every step: the
// grid is told of each filing that changes, and takes it in where it is, until it holds too many that it could not
// put in their cells.
#pragma once

#include <box2d/b2_collision.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace gloam {

class ColliderLink;

class CrowdGrid {
public:
    struct Entry {
        b2AABB filed;
        ColliderLink* link;
    };

    // Emptied for the entries of the next Build().
    std::vector<Entry>& Gathering() {
        gathered_.clear();
        return gathered_;
    }
    // Sorts what was gathered, and remembers the layers and the count of filings that it holds for.
    void Build(uint32_t layers, uint64_t filings);
    bool Holds(uint32_t layers, uint64_t filings) const { return built_ && layers == layers_ && filings == filings_; }
    uint32_t Layers() const { return layers_; }

    // Whether a filing on the layer is to be told to the grid, which holds what is filed there.
    bool Covers(int layer) const { return built_ && (layers_ >> layer & 1) != 0; }
    // Each is one filing more: an entry that is no longer filed, as it was filed, and one that is filed now. When too
    // many of those put had no room in their cell, the grid holds no longer, and Lapsed() tells it.
    void Take(const Entry& entry);
    void Put(const Entry& entry);
    // Whether the grid held the layers until it grew untidy, and so wants sorting again at once.
    bool Lapsed(uint32_t layers) const { return lapsed_ && layers == layers_; }
    // Holds nothing from now on, and gives back its room.
    void Forget() { *this = {}; }

    // Visits every entry whose filed bounds overlap the box, as a tree would, in another order.
    template <class Visit>
    void ForEachNear(const b2AABB& box, Visit visit) const {
        const auto visitIfNear = [&](const Entry& entry) {
            if (b2TestOverlap(entry.filed, box)) visit(*entry.link);
        };
        for (const Entry& entry : wide_) visitIfNear(entry);
        if (cells_.empty()) return;
        // An entry is filed in the cell of its lower corner, so the cells to read begin that much further down.
        const int firstColumn = ColumnOf(box.lowerBound.x - reach_.x);
        const int lastColumn = ColumnOf(box.upperBound.x);
        const int firstRow = RowOf(box.lowerBound.y - reach_.y);
        const int lastRow = RowOf(box.upperBound.y);
        if (firstColumn > lastColumn || firstRow > lastRow) return;
        // Every entry of a cell that lies wholly inside the box has its lower corner inside it too, and so overlaps
        // it: a sense's look reads a few cells across, and needs to test only those at its edges.
        const Inner columns = InnerOf(box.lowerBound.x - origin_.x, box.upperBound.x - origin_.x, columns_);
        const Inner rows = InnerOf(box.lowerBound.y - origin_.y, box.upperBound.y - origin_.y, rows_);
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const uint32_t* const starts = &cells_[column * rows_];
            const uint32_t end = starts[lastRow + 1];
            uint32_t i = starts[firstRow];
            if (column >= columns.first && column <= columns.last && rows.first <= rows.last) {
                for (const uint32_t innerStart = starts[rows.first]; i < innerStart; ++i) visitIfNear(entries_[i]);
                for (const uint32_t innerEnd = starts[rows.last + 1]; i < innerEnd; ++i) {
                    if (ColliderLink* const link = entries_[i].link) visit(*link);
                }
            }
            for (; i < end; ++i) visitIfNear(entries_[i]);
        }
    }

private:
    // The cells of one axis strictly inside a span, none of them the first or the last, which hold what lies beyond.
    struct Inner {
        int first;
        int last;
    };

    int ColumnOf(float x) const { return Clamped((x - origin_.x) * perCell_, columns_); }
    uint32_t CellOf(b2Vec2 lower) const { return static_cast<uint32_t>(ColumnOf(lower.x) * rows_ + RowOf(lower.y)); }
    // Whether the entry is no wider and no taller than those in the cells.
    bool FitsCells(const Entry& entry) const {
        const b2Vec2 size = entry.filed.upperBound - entry.filed.lowerBound;
        return !cells_.empty() && size.x <= reach_.x && size.y <= reach_.y;
    }
    int RowOf(float y) const { return Clamped((y - origin_.y) * perCell_, rows_); }
    static int Clamped(float place, int count) {
        if (!(place > 0)) return 0;
        return place >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(place);
    }
    // A cell c holds the entries whose place, measured as ColumnOf() and RowOf() measure it, is at least c and below
    // c + 1; the places keep the order of the points, so a cell above the place of `lower` and ending at or below
    // that of `upper` holds only points between the two.
    Inner InnerOf(float lower, float upper, int count) const {
        const float from = lower * perCell_;
        const float to = upper * perCell_;
        if (!(from < to)) return {1, 0};
        return {static_cast<int>(std::clamp(std::floor(from) + 1, 1.f, static_cast<float>(count))),
                static_cast<int>(std::clamp(std::floor(to) - 1, -1.f, static_cast<float>(count - 2)))};
    }

    bool built_ = false;
    bool lapsed_ = false;
    uint32_t layers_ = 0;
    uint64_t filings_ = 0;
    b2Vec2 origin_{0, 0};
    b2Vec2 reach_{0, 0};  // the widest and the tallest of the entries in cells
    float perCell_ = 1;   // cells to a unit: a power of two, so that multiplying by it is exact
    int columns_ = 0;
    int rows_ = 0;
    // Where each cell's entries begin, column by column, and at the end where they end: the row past a column's last is
    // where the next column begins.
    std::vector<uint32_t> cells_;
    std::vector<Entry> entries_;
    // Those too big for a cell, and those put where their cell had no room: every look tries them.
    std::vector<Entry> wide_;
    int strays_ = 0;  // how many were put in wide_ for want of room since the sorting
    // Kept from one sorting to the next.
    std::vector<Entry> gathered_;
    std::vector<uint32_t> cellOf_;
};

}  // namespace gloam
