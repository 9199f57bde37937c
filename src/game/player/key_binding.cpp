#include "game/player/key_binding.h"

namespace gloam {

REFLECT(KeyBinding, Component) {}

}  // namespace gloam
