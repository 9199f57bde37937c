// Replicates a stain of blood.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class BloodNetworkController : public Component {
public:
    // TODO(coop): the state.
    void SendChangeBloodEvent(bool /*poison*/) {}
};

}  // namespace gloam
