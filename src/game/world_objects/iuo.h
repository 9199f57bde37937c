// What a usable object does.
#pragma once

#include "platform/localization/localization.h"
#include "platform/scene/scene.h"

namespace gloam {

// TODO(world_objects): the behaviour.
class IUO : public Component {
public:
    LocalizedString titleLocalized;
};

}  // namespace gloam
