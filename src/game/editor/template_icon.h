// Pictures a template in a palette: a creature by its portrait, anything else by its parts, put together as in the
// world.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

void ShowTemplateIcon(Ref<SceneObject> icon, const SceneObject& source);

}  // namespace gloam
