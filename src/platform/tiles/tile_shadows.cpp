/*
 * Gives each path of the collider a shadow caster on one holder object, which every Rebuild
 * destroys and makes anew, so casters of old outlines don't pile up. Rebuild relies on the
 * collider that Validate demands.
 */
#include "platform/tiles/tile_shadows.h"

#include "platform/render/light.h"
#include "platform/tiles/tile_collider.h"

namespace gloam {

REFLECT(TileShadows, Component) {
    METHODS(Rebuild);
}

void TileShadows::Rebuild() {
    Destroy(casters_);
    casters_ = SceneObject::Create("Shadows", Owner());
    const Ref<TileCollider> collider = GetComponent<TileCollider>();
    for (const std::vector<Vec2>& path : collider->Paths()) {
        casters_->AddComponent<ShadowCaster>()->CopyVertices(path, collider->Offset());
    }
}

void TileShadows::Validate() const {
    if (!GetComponent<TileCollider>()) throw DataError("it needs a TileCollider beside it");
}

}  // namespace gloam
