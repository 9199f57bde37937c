// The circle in which a creature senses its enemies.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Creature;

// TODO(combat): sensing.
class RangeTrigger : public Component {
public:
    std::vector<Ref<Creature>> targetsList;
};

}  // namespace gloam
