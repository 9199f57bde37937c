/*
 * Refreshes the flag every late frame: one visible renderer on the object is enough.
 */
#include "game/world_objects/object_is_visible.h"

#include "platform/render/renderer.h"

namespace gloam {

REFLECT(ObjectIsVisible, Component) {}

void ObjectIsVisible::OnLateFrame() {
    visible =
        std::ranges::any_of(GetComponents<Renderer>(), [](const Ref<Renderer>& part) { return part->IsVisible(); });
}

}  // namespace gloam
