// Calls a contact handler on the components of an object that have one.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

// Handlers may add and destroy components, and deactivate or destroy the object.
template <class Call>
void ForEachListener(Ref<SceneObject> object, Callback callback, Call call) {
    // Most contacts in a crowd have no listener for their kind: this spares a visit to every component.
    if (!object || (object->ComponentCallbacks() >> static_cast<int>(callback) & 1) == 0) return;
    for (size_t i = 0; object && object->ActiveInHierarchy() && i < object->ComponentList().size(); ++i) {
        Component& component = *object->ComponentList()[i];
        if (component.Overrides(callback) && component.WasCreated()) component.Guarded([&] { call(component); });
    }
}

}  // namespace gloam
