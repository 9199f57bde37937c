/*
 * Places its object at the target's position plus a fixed offset late in each frame, and leaves it
 * where it is without a target.
 */
#include "game/world/follow_for_object.h"

namespace gloam {

REFLECT(FollowForObject, Component) {
    FIELDS(target, offset);
}

void FollowForObject::OnLateFrame() {
    if (target) Owner()->SetPosition(target->Position() + offset);
}

}  // namespace gloam
