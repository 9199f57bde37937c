/*
 * Hands each delayed call to a coroutine on one shared component, created when first needed.
 */
#include "game/core/invoker.h"

namespace gloam {

REFLECT(Invoker, Component) {}

Ref<Invoker> Invoker::Instance() {
    if (!instance_) instance_ = SceneObject::Create("Invoker")->AddComponent<Invoker>();
    return instance_;
}

void Invoker::InvokeDelayed(Invokable func, float delaySeconds) {
    const Ref<Invoker> invoker = Instance();
    invoker->Start(invoker->CallAfter(std::move(func), delaySeconds));
}

Routine Invoker::CallAfter(Invokable func, float delaySeconds) {
    co_await RealSeconds(delaySeconds);
    // An empty func waits out its delay and does nothing.
    if (func) func();
}

}  // namespace gloam
