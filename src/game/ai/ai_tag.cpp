#include "game/ai/ai_tag.h"

namespace gloam {

REFLECT(AI_Tag, Component) {}

}  // namespace gloam
