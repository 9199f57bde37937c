// The panel on which a mercenary is offered.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Creature;

class HiringController : public Component {
public:
    // TODO(base): fill the panel.
    void ShowPetStats(Ref<Creature> /*creature*/) {}
};

}  // namespace gloam
