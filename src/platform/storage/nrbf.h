// The two kinds of MS-NRBF stream that our files hold: one string, or one rectangular grid of booleans.
// Nothing else of the format is read, so a file can never name a type to be created.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/common/bytes.h"

namespace gloam {

// Booleans indexed (x, y), kept column by column as the stream has them.
class BoolGrid {
public:
    BoolGrid() = default;
    BoolGrid(int width, int height)
        : width_(width), height_(height), cells_(static_cast<size_t>(width) * static_cast<size_t>(height)) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < width_ && y < height_; }

    // Both throw for a cell outside the grid.
    bool At(int x, int y) const { return cells_[IndexOf(x, y)]; }
    void Set(int x, int y, bool value) { cells_[IndexOf(x, y)] = value; }

    bool operator==(const BoolGrid&) const = default;

private:
    size_t IndexOf(int x, int y) const;

    int width_ = 0;
    int height_ = 0;
    std::vector<bool> cells_;
};

namespace nrbf {

Bytes Write(std::string_view text);
Bytes Write(const BoolGrid& grid);

// Both throw DataError for anything but one whole stream of their kind.
std::string ReadString(ByteSpan stream);
BoolGrid ReadBoolGrid(ByteSpan stream);

}  // namespace nrbf
}  // namespace gloam
