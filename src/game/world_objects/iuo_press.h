// An object that is used by holding the button.
#pragma once

#include "game/world_objects/iuo.h"
#include "platform/scene/scene.h"

namespace gloam {

// TODO(world_objects): the behaviour.
class IUOPress : public IUO {
public:
    float pressTimeRequired = 1;
    bool _pressed = false;
    float pressTimer() const { return 0; }
};

}  // namespace gloam
