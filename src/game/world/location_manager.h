// The script of one particular location.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class LocationManager : public Component {
public:
    virtual void OnPlayerInstanced(Ref<SceneObject> /*hero*/) {}
};

}  // namespace gloam
