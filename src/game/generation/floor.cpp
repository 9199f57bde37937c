/*
 * Answers questions about a grid of cell types and edits it, converting to and from plain lists
 * and boolean grids of floor. Most queries go through GetTile and so see the outer ring as empty,
 * while GetBoolMap and the first pass of NormalizeMap read the stored cells directly.
 */
#include "game/generation/floor.h"

#include "platform/common/format.h"
#include "platform/common/lists.h"
#include "platform/common/text.h"

namespace gloam {
namespace {

constexpr int kPalaceMargin = 9;
constexpr int kSideWithoutGrid = 48;

}  // namespace

bool Floor::TileEquals(int x, int y, std::span<const CellType> types) const {
    // The ring matches nothing here, not even a list that contains `empty`.
    return IsInner({x, y}) && Contains(types, GetTile(x, y));
}

bool Floor::TileEqualsOrHidden(int x, int y, CellType type) const {
    return TileEquals(x, y, type) || TileEquals(x, y, CellType::hidden);
}

bool Floor::HasNeighbour(int x, int y, CellType type) const {
    const Vec2i centre{x, y};
    return AnyCell(BlockAround(centre), [&](Vec2i cell) { return cell != centre && GetTile(cell) == type; });
}

bool Floor::HasLineNeighbour(int x, int y, CellType type) const {
    return std::ranges::any_of(kCellSides, [&](Vec2i side) { return GetTile(Vec2i{x, y} + side) == type; });
}

bool Floor::Holds(const CellRange& cells, CellType type) const {
    return AnyCell(cells, [&](Vec2i cell) { return GetTile(cell) == type; });
}

// In a grid 60 wide the allowed columns are 9 to 50. A field at x1 = 10 with offset 2 starts at
// column 8, so the answer is true whatever the cells hold.
bool Floor::CheckFieldFloor(int x1, int y1, int width, int height, int offset) const {
    const CellRange allowed = Cells().Grown(-kPalaceMargin);
    const CellRange field = CellRange{{x1, y1}, {x1 + width, y1 + height}}.Grown(offset);
    return AnyCell(field, [&](Vec2i cell) { return !allowed.Contains(cell) || IsFloor(cell); });
}

// Flood-fills from each floor cell not yet seen and counts the fills. A map without floor has 0
// pieces and gives false.
bool Floor::IsInOnePiece() const {
    CellMask seen(Cells());
    std::vector<Vec2i> open;
    int pieces = 0;
    const auto visit = [&](Vec2i cell) {
        // IsFloor is asked first because it is false outside the grid, which keeps `seen` from
        // being indexed there. Marking a cell as it is pushed stops it from being pushed twice.
        if (IsFloor(cell) && !std::exchange(seen[cell], 1)) open.push_back(cell);
    };
    Cells().ForEach([&](Vec2i start) {
        visit(start);
        pieces += !open.empty();
        while (!open.empty()) {
            const Vec2i cell = open.back();
            open.pop_back();
            for (const Vec2i side : kCellSides) visit(cell + side);
        }
    });
    return pieces == 1;
}

void Floor::SetTile(Vec2i cell, CellType type) {
    if (Cells().Contains(cell)) map_[cell] = type;
}

void Floor::FillArea(int x, int width, int y, int height, CellType type) {
    CellRange{{x, y}, {x + width, y + height}}.ForEach([&](Vec2i cell) { SetTile(cell, type); });
}

void Floor::ClearMap() {
    map_ = CellGrid<CellType>(Cells());
}

void Floor::NormalizeMap(bool allWallsDestroyable) {
    const CellRange visited{{0, 0}, {GetWidth() - 1, GetHeight() - 1}};
    Cells().ForEach([&](Vec2i open) {
        if (!IsFloor(open)) return;
        BlockAround(open).Within(visited).ForEach([&](Vec2i cell) {
            if (map_[cell] == CellType::empty) map_[cell] = CellType::wall;
        });
    });
    if (!allWallsDestroyable) return;
    visited.ForEach([&](Vec2i cell) {
        // The ring reads as empty, so a wall in column 1 always stays solid. Turning walls into
        // `destr` cannot affect later cells, since the test looks only for emptiness.
        if (GetTile(cell) == CellType::wall && !Holds(BlockAround(cell), CellType::empty)) map_[cell] = CellType::destr;
    });
}

BoolGrid Floor::GetBoolMap() const {
    if (Cells().Empty()) return {kSideWithoutGrid, kSideWithoutGrid};
    BoolGrid grid(GetWidth(), GetHeight());
    Cells().ForEach([&](Vec2i cell) { grid.Set(cell.x, cell.y, map_.At(cell) == CellType::floor); });
    return grid;
}

// Takes on the size of the given grid, and cells that are not floor become empty, so other types
// do not survive a round trip through GetBoolMap.
void Floor::SetBoolMap(const BoolGrid& boolMap) {
    map_ = CellGrid<CellType>({{0, 0}, {boolMap.Width(), boolMap.Height()}});
    Cells().ForEach([&](Vec2i cell) { map_[cell] = boolMap.At(cell.x, cell.y) ? CellType::floor : CellType::empty; });
}

void Floor::SetPositionsArray(std::span<const Vec2> positions) {
    ClearMap();
    for (const Vec2 position : positions) {
        const Vec2i cell = RoundToCell(position);
        // Only exact cell positions count: (2, 3) becomes floor, while (2.5, 3) differs from its
        // rounded cell and is skipped.
        if (cell.ToVec2() == position) SetTile(cell, CellType::floor);
    }
}

void Floor::SetPositionsArray(std::string_view data) {
    ClearMap();
    for (const std::string& piece : text::Split(data, ';')) {
        const std::vector<std::string> parts = text::Split(piece, ':');
        // From "3:4;5;x:1" only cell (3, 4) becomes floor: "5" has one part, and "x" is no number.
        if (parts.size() != 2) continue;
        const std::optional<int> x = ParseInt(parts[0]);
        const std::optional<int> y = ParseInt(parts[1]);
        if (x && y) SetTile(*x, *y, CellType::floor);
    }
}

}  // namespace gloam
