// Tells whether its object is on the screen.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

// TODO(world_objects): the behaviour.
class ObjectIsVisible : public Component {
public:
    bool visible = false;
};

}  // namespace gloam
