#include "game/ui/blood_manager.h"

namespace gloam {

REFLECT(BloodManager, Component) {}

}  // namespace gloam
