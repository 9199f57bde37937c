#include "game/player/ui_move.h"

namespace gloam {

REFLECT(UI_move, Component) {}

}  // namespace gloam
