// Replicates a projectile.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class ArrowNetworkController : public Component {
public:
    // TODO(coop): the state.
    void ChangeEnableState(bool /*enabled*/) {}
    // A projectile that has stuck stays where each peer has it.
    void StopReplicatingPosition() {}
};

}  // namespace gloam
