// A pluggable part of a monster's behaviour.
#pragma once

#include "game/ai/ai_behaviors.h"
#include "platform/scene/scene.h"

namespace gloam {

class AI_Tag : public Component {
public:
    // TODO(ai): the kinds of parts.
    virtual bool IsActive() const { return false; }
    virtual void Invoke() {}
};

}  // namespace gloam
