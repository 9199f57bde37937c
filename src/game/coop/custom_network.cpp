/*
 * Chooses between networked and local creation of an object, and blanks the sprites of entities
 * that other peers own.
 */
#include "game/coop/custom_network.h"

#include "platform/render/sprite_renderer.h"
#include "platform/scene/scene.h"

namespace gloam {

Ref<SceneObject> CustomNetwork::Instantiate(Ref<SceneObject> source, Vec3 position, float angle) {
    if (!source) return {};
    if (Network::IsConnected() && source->GetComponent<NetEntity>()) {
        try {
            return Network::Instantiate(source, position, angle);
        } catch (const std::exception& failure) {
            // Only logged: control falls through to the local copy below.
            Log::Warning("[NETWORK]: Cannot instantiate object: {0}\nException: {1}", source->Name(), failure.what());
        }
    }
    // The qualifier matters: a bare Instantiate would find this class's own overload and recurse
    // without end.
    return gloam::Instantiate(source, position, angle);
}

Ref<SceneObject> CustomNetwork::Instantiate(std::string_view path, Vec3 position, float angle) {
    return Instantiate(Content::Template(path), position, angle);
}

void CustomNetwork::DisableReaction(Ref<NetEntity> entity) {
    if (!entity || !Network::IsConnected() || !entity->IsAttached() || entity->IsOwner()) return;
    // Only the sprites turn transparent; the object itself stays until it is removed elsewhere.
    for (const Ref<SpriteRenderer>& sprite : entity->GetComponentsInChildren<SpriteRenderer>()) {
        sprite->color = colors::kClear;
    }
}

}  // namespace gloam
