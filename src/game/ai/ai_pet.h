// The brain on the templates of pets. It behaves as any other; the type tells them apart.
#pragma once

#include "game/ai/ai_controller.h"

namespace gloam {

class AI_Pet : public AIController {};

}  // namespace gloam
