#include "platform/physics/crowd_grid.h"

#include <limits>

namespace gloam {
namespace {

constexpr float kCellSize = 2;
constexpr float kWidest = 2 * kCellSize;  // an entry wider or taller than this is tried by every look instead
constexpr double kMostCells = 1 << 16;
// Every look tries what was put beside the cells, and a sorting costs about as much as a few dozen of those in every
// look until the next.
constexpr int kMostStrays = 32;
// What a cell keeps where an entry was taken out: no box overlaps it, and it points at nothing.
constexpr float kInfinity = std::numeric_limits<float>::infinity();
const CrowdGrid::Entry kVacant{{{kInfinity, kInfinity}, {-kInfinity, -kInfinity}}, nullptr};

}  // namespace

void CrowdGrid::Build(uint32_t layers, uint64_t filings) {
    built_ = true;
    lapsed_ = false;
    layers_ = layers;
    filings_ = filings;
    wide_.clear();
    strays_ = 0;
    cells_.clear();
    reach_ = {0, 0};

    constexpr float kFar = std::numeric_limits<float>::max();
    b2Vec2 lowest{kFar, kFar};
    b2Vec2 highest{-kFar, -kFar};
    size_t kept = 0;
    for (const Entry& entry : gathered_) {
        const b2Vec2 size = entry.filed.upperBound - entry.filed.lowerBound;
        if (!(size.x <= kWidest && size.y <= kWidest)) {
            wide_.push_back(entry);
            continue;
        }
        lowest = b2Min(lowest, entry.filed.lowerBound);
        highest = b2Max(highest, entry.filed.lowerBound);
        reach_ = b2Max(reach_, size);
        gathered_[kept++] = entry;
    }
    gathered_.resize(kept);
    entries_.resize(kept);
    if (kept == 0) return;

    // The cells grow with a far-flung crowd, so that their count stays modest.
    const double spanX = double{highest.x} - lowest.x;
    const double spanY = double{highest.y} - lowest.y;
    double cellSize = kCellSize;
    while ((spanX / cellSize + 1) * (spanY / cellSize + 1) > kMostCells) cellSize *= 2;
    perCell_ = static_cast<float>(1 / cellSize);
    origin_ = lowest;
    columns_ = static_cast<int>(spanX / cellSize) + 1;
    rows_ = static_cast<int>(spanY / cellSize) + 1;

    // Counted into each cell's own place and summed, which leaves each where its cell ends; then filled from the back,
    // which leaves each where its cell begins.
    const size_t cellCount = static_cast<size_t>(columns_) * rows_;
    cells_.assign(cellCount + 1, 0);
    cellOf_.resize(kept);
    for (size_t i = 0; i < kept; ++i) {
        const b2Vec2 lower = gathered_[i].filed.lowerBound;
        cellOf_[i] = static_cast<uint32_t>(ColumnOf(lower.x) * rows_ + RowOf(lower.y));
        ++cells_[cellOf_[i]];
    }
    for (size_t i = 1; i < cellCount; ++i) cells_[i] += cells_[i - 1];
    cells_[cellCount] = static_cast<uint32_t>(kept);
    for (size_t i = kept; i-- > 0;) entries_[--cells_[cellOf_[i]]] = gathered_[i];
}

void CrowdGrid::Take(const Entry& entry) {
    ++filings_;
    if (FitsCells(entry)) {
        const uint32_t cell = CellOf(entry.filed.lowerBound);
        for (uint32_t i = cells_[cell]; i < cells_[cell + 1]; ++i) {
            if (entries_[i].link == entry.link) {
                entries_[i] = kVacant;
                return;
            }
        }
    }
    // Not in its cell, so beside them.
    const auto place = std::ranges::find(wide_, entry.link, &Entry::link);
    *place = wide_.back();
    wide_.pop_back();
}

void CrowdGrid::Put(const Entry& entry) {
    ++filings_;
    if (FitsCells(entry)) {
        const uint32_t cell = CellOf(entry.filed.lowerBound);
        for (uint32_t i = cells_[cell]; i < cells_[cell + 1]; ++i) {
            if (!entries_[i].link) {
                entries_[i] = entry;
                return;
            }
        }
    }
    wide_.push_back(entry);
    if (++strays_ > kMostStrays) {
        built_ = false;
        lapsed_ = true;
    }
}

}  // namespace gloam
