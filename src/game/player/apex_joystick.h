// The on-screen movement stick.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class ApexJoystick : public Component {
public:
    // TODO(player): the stick.
    bool settingsMod = false;
};

}  // namespace gloam
