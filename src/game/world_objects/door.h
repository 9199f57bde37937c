// A door that heroes open and close.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Door : public Component {
public:
    // TODO(world_objects): the door.
    void UseDoor() {}
};

}  // namespace gloam
