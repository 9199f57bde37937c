/*
 * Rounds corners to cells; end is exclusive, so an upper 1.5 falls in cell 2 and gives 3.
 */
#include "platform/physics/cell_range.h"

namespace gloam {

CellRange CellRange::Covering(Vec2 lower, Vec2 upper) {
    return {CellAt(lower), CellAt(upper) + Vec2i{1, 1}};
}

}  // namespace gloam
