#include "game/player/pet_ui_container.h"

namespace gloam {

REFLECT(PetUI_container, Component) {}

}  // namespace gloam
