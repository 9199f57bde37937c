#include "game/player/camera_controller.h"

namespace gloam {

REFLECT(CameraController, Component) {}

}  // namespace gloam
