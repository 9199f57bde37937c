// Something that a hero can use.
#pragma once

#include "game/world_objects/iuo.h"
#include "platform/render/sprite.h"
#include "platform/scene/scene.h"

namespace gloam {

// TODO(world_objects): the behaviour.
class UsableObject : public Component {
public:
    Shared<Sprite> Icon;
    Ref<IUO> _IUO;
    void OnUse() {}
};

}  // namespace gloam
