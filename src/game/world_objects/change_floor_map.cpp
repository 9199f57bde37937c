/*
 * Writes OnDestroyType into the cell under the object, provided a generator with a floor exists;
 * fractions are dropped, so (7.9, 3.2) changes cell (7, 3).
 */
#include "game/world_objects/change_floor_map.h"

#include "game/generation/generation.h"
#include "game/world_objects/object_helpers.h"

namespace gloam {

REFLECT(ChangeFloorMap, Component) {
    FIELDS(OnDestroyType);
}

void ChangeFloorMap::OnDestroy() {
    const Ref<Generation> generator = CurrentGenerator();
    if (!generator || !generator->floor) return;
    generator->Map().SetTile(TruncateToInt(Position().x), TruncateToInt(Position().y), OnDestroyType);
}

}  // namespace gloam
