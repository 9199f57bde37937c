// Replicates a pickup.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class DropNetworkController : public Component {
public:
    // TODO(coop): write the item into the replicated state.
    void WriteData() {}
};

}  // namespace gloam
