// Runs calls after a delay in real time, so also while the game is paused. Calls still waiting when the scene
// changes are dropped.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

using Invokable = std::function<void()>;

class Invoker : public Component {
public:
    static Ref<Invoker> Instance();
    static void InvokeDelayed(Invokable func, float delaySeconds);

private:
    Routine CallAfter(Invokable func, float delaySeconds);

    static inline Ref<Invoker> instance_;
};

}  // namespace gloam
