/*
 * Matches wall outline i with child i of the container and copies its shape into that child's
 * caster.
 */
#include "game/generation/outline_shadows.h"

#include "platform/render/light.h"
#include "platform/tiles/tile_collider.h"

namespace gloam {

void CastOutlineShadows(const TileCollider& walls, Ref<SceneObject> container) {
    for (int i = 0; i < walls.PathCount(); ++i) {
        Ref<ShadowCaster> caster =
            i < container->ChildCount() ? container->Child(i)->GetComponent<ShadowCaster>() : nullptr;
        // Also reached when child i exists without a caster; the new child then joins the others.
        if (!caster) caster = SceneObject::Create(Format("child {0}", i), container)->AddComponent<ShadowCaster>();
        caster->CopyVertices(walls.Paths()[i], walls.Offset());
    }
}

}  // namespace gloam
