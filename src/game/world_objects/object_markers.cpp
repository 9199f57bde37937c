/*
 * Registers the marker components; only HelpTable has fields to expose.
 */
#include "game/world_objects/object_markers.h"

namespace gloam {

REFLECT(HelpTable, Component) {
    FIELDS(tutorialID, randomTutorials);
}

REFLECT(DEBUG_DrawTiles, Component) {}

REFLECT(DamageToGhost, Component) {}

}  // namespace gloam
