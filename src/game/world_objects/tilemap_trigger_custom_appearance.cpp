#include "game/world_objects/tilemap_trigger_custom_appearance.h"

namespace gloam {

REFLECT(TilemapTrigger_CustomAppearance, Component) {
    FIELDS(showHeadOnly, customStepsParticles, stepsAfterExitTime, customStepsParticles_AfterExit);
}

}  // namespace gloam
