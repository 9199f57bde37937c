#include "game/combat/range_trigger.h"

namespace gloam {

REFLECT(RangeTrigger, Component) {}

}  // namespace gloam
