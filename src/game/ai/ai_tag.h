// A pluggable part of a monster's behaviour, put beside its brain and found by its kind.
#pragma once

#include "game/ai/ai_behaviors.h"
#include "platform/scene/scene.h"

namespace gloam {

class AIController;

class AI_Tag : public Component {
public:
    Ref<AIController> _aiController;

    AIInvokable GetBehavior() const { return kind_; }
    // At the brain's first frame.
    virtual void Initialize(Ref<AIController> brain) { _aiController = brain; }
    virtual void Invoke() {}
    virtual bool IsActive() const { return true; }

protected:
    explicit AI_Tag(AIInvokable kind) : kind_(kind) {}

private:
    AIInvokable kind_;
};

}  // namespace gloam
