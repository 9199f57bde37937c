// A barrel, an urn or a chest that can be broken.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class NPC;
class NetEntity;

class Container : public Component {
public:
    bool canBarricadeArch = false, canAntiBarricadeArch = false, getDamageOnlyIfClose = false;
    Ref<SceneObject> DamageParticles;
    Ref<NPC> Master;
    bool hide = false;
    float price = 0;
    bool canBeDestroyedByTrap = true;

    // TODO(world_objects): damage and loot.
    void SetDamage(float /*dmg*/, bool /*notPlayerDamage*/, bool /*containerDestrEffect*/, Ref<NetEntity> /*source*/) {}
};

}  // namespace gloam
