// How the game creates objects from templates, so that one call serves offline play and a co-op session.
#pragma once

#include <string_view>

#include "platform/replication/network.h"

namespace gloam {

class CustomNetwork {
public:
    // In a session, a networked template becomes an entity that this peer owns. Anything else, a failed attempt
    // included, becomes a copy on this peer only. Empty if there is no such template.
    static Ref<SceneObject> Instantiate(Ref<SceneObject> source, Vec3 position, float angle = 0);
    static Ref<SceneObject> Instantiate(std::string_view path, Vec3 position, float angle = 0);

    // Hides another peer's entity at once, while its owner's word to remove it is on the way.
    static void DisableReaction(Ref<NetEntity> entity);
};

}  // namespace gloam
