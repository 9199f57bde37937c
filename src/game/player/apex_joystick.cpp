#include "game/player/apex_joystick.h"

namespace gloam {

REFLECT(ApexJoystick, Component) {}

}  // namespace gloam
