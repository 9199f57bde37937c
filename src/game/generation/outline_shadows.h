// Lets walls shade the lights.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class TileCollider;

// Gives the container a child with a caster for each outline of the walls, reusing those that it has.
void CastOutlineShadows(const TileCollider& walls, Ref<SceneObject> container);

}  // namespace gloam
