#include "game/world/bestiary_ui.h"

namespace gloam {

REFLECT(BestiaryUI, Component) {}

}  // namespace gloam
