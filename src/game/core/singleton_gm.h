// Reaches a component that sits beside the scene manager: derive from it, or name SingletonGM<T>::Instance().
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

// Empty outside a run.
Ref<SceneObject> SceneManagerObject();

template <class T>
class SingletonGM {
public:
    static Ref<T> Instance() {
        if (!cached_) {
            const Ref<SceneObject> holder = SceneManagerObject();
            if (holder) cached_ = holder->template GetComponent<T>();
        }
        return cached_;
    }

protected:
    static inline Ref<T> cached_;
};

}  // namespace gloam
