// StateBehaviour is game code attached to a state of an animator. Every animator gets its own copy, so a behaviour may
// keep what it learns in its fields. Each enter is matched by one exit, also when the state is interrupted, and the
// old state's exit always comes before the new state's enter.
#pragma once

#include "platform/animation/animator.h"

namespace gloam {

class StateBehaviour {
public:
    virtual ~StateBehaviour() = default;

    virtual void OnStateEnter(Ref<Animator> /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateUpdate(Ref<Animator> /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateExit(Ref<Animator> /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

// A subclass is declared like a component: REFLECT(LockMove, StateBehaviour) { FIELDS(immortal); }
template <class T>
requires std::is_base_of_v<StateBehaviour, T>
struct ClassTraits<T> {
    static void Describe(Class& type) {
        type.create = []() -> void* { return static_cast<StateBehaviour*>(new T()); };
    }
};

}  // namespace gloam
