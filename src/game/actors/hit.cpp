/*
 * Narrows the stored component to a controller or a trap, where the full types are known; any
 * other cause gives an empty reference.
 */
#include "game/actors/hit.h"

#include "game/actors/controller.h"
#include "game/world_objects/trap_object.h"

namespace gloam {

Ref<Controller> HitSource::AsController() const {
    return component_.As<Controller>();
}

Ref<TrapObject> HitSource::AsTrap() const {
    return component_.As<TrapObject>();
}

}  // namespace gloam
