#include "game/ui/warning_consumable.h"

namespace gloam {

REFLECT(WarningConsumable, Component) {}

}  // namespace gloam
