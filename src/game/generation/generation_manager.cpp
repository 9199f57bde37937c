#include "game/generation/generation_manager.h"

namespace gloam {

REFLECT(GenerationManager, Component) {
    FIELDS(cameraAmbient);
}

}  // namespace gloam
