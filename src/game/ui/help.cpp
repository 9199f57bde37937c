#include "game/ui/help.h"

namespace gloam {

REFLECT(Help, Component) {}

}  // namespace gloam
