#include "game/world_objects/poison_trigger.h"

namespace gloam {

REFLECT(PoisonTrigger, Component) {}

}  // namespace gloam
