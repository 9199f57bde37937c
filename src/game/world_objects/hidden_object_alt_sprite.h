// Shows a hidden object to a hero who carries the compass.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class HiddenObjectAltSprite : public Component {
public:
    // TODO(world_objects): the two looks.
    void ChangeSpriteType(bool /*useCompass*/) {}
};

}  // namespace gloam
