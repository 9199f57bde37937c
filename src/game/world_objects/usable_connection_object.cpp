/*
 * Disabling this component also disables the SavingObject beside it, and nothing here enables that
 * again.
 */
#include "game/world_objects/usable_connection_object.h"

#include "game/saving/saving_object.h"

namespace gloam {

REFLECT(UsableConnectionObject, Component) {}

void UsableConnectionObject::OnDisable() {
    if (const Ref<SavingObject> marker = GetComponent<SavingObject>()) marker->SetEnabled(false);
}

}  // namespace gloam
