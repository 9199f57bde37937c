#include "game/generation/generation.h"

namespace gloam {

REFLECT(Generation, Component) {}

}  // namespace gloam
