/*
 * Turns a mask of cells into closed corner loops. A scan looks for set cells with an open side and
 * starts a walk at each edge not yet marked; the shared marks keep one loop from being traced
 * twice.
 */
#include "platform/physics/cell_grid.h"

namespace gloam {
namespace {

int LeftOf(int heading) {
    return (heading + 1) % 4;
}
int RightOf(int heading) {
    // Adding 3 rather than subtracting 1 keeps the remainder from going negative at heading 0.
    return (heading + 3) % 4;
}
uint8_t Bit(int heading) {
    return static_cast<uint8_t>(1 << heading);
}

// Walks along the set cells' edge with the open side on the right, marking each edge in `walked`.
std::vector<Vec2> TraceOutline(const CellMask& mask, Vec2i cell, int heading, CellMask& walked) {
    std::vector<Vec2> corners;
    while (!(walked[cell] & Bit(heading))) {
        walked[cell] |= Bit(heading);
        const Vec2i ahead = cell + kCellSides[heading];
        const Vec2i aheadRight = ahead + kCellSides[RightOf(heading)];
        // The midpoint of two diagonal cells is the corner they share: (0, 0) and (1, -1) give
        // (0.5, -0.5).
        const Vec2 corner = (cell.ToVec2() + aheadRight.ToVec2()) * 0.5f;
        // Tested before the diagonal, so cells that touch only at a corner get separate outlines.
        if (!mask.At(ahead)) {
            corners.push_back(corner);
            heading = LeftOf(heading);
        } else if (mask.At(aheadRight)) {
            corners.push_back(corner);
            cell = aheadRight;
            heading = RightOf(heading);
        } else {
            cell = ahead;
        }
    }
    return corners;
}

}  // namespace

std::vector<std::vector<Vec2>> TraceOutlines(const CellMask& mask) {
    std::vector<std::vector<Vec2>> outlines;
    CellMask walked(mask.Range());
    mask.Range().ForEach([&](Vec2i cell) {
        if (!mask.At(cell)) return;
        for (int heading = 0; heading < 4; ++heading) {
            const bool isEdge = !mask.At(cell + kCellSides[RightOf(heading)]);
            if (isEdge && !(walked[cell] & Bit(heading))) outlines.push_back(TraceOutline(mask, cell, heading, walked));
        }
    });
    return outlines;
}

}  // namespace gloam
