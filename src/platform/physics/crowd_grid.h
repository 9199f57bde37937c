// What the index files on a few crowded layers, sorted into the cells of a coarse grid. The senses of a crowd look at
// the same layers many times in one step, while those stay as filed: one sorting then spares every look its walk down
// the trees, and what a look reads lies together in memory.
#pragma once

#include <box2d/b2_collision.h>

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
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const uint32_t end = cells_[column * rows_ + lastRow + 1];
            for (uint32_t i = cells_[column * rows_ + firstRow]; i < end; ++i) visitIfNear(entries_[i]);
        }
    }

private:
    int ColumnOf(float x) const { return Clamped((x - origin_.x) * perCell_, columns_); }
    int RowOf(float y) const { return Clamped((y - origin_.y) * perCell_, rows_); }
    static int Clamped(float place, int count) {
        if (!(place > 0)) return 0;
        return place >= static_cast<float>(count - 1) ? count - 1 : static_cast<int>(place);
    }

    bool built_ = false;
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
    std::vector<Entry> wide_;  // those too big for a cell, which every look tries
    // Kept from one sorting to the next.
    std::vector<Entry> gathered_;
    std::vector<uint32_t> cellOf_;
};

}  // namespace gloam
