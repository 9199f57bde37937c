// Switches its object's snapshot marker off together with the object.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class UsableConnectionObject : public Component {
public:
    void OnDisable() override;
};

}  // namespace gloam
