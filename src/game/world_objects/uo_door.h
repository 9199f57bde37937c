// A door that is opened by using it.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class UO_Door : public Component {
public:
    bool needKey = false;

    // TODO(world_objects): open and close.
    void OnUse() {}
};

}  // namespace gloam
