// The authored rules of the physical world: which layers meet which.
#pragma once

#include <vector>

#include "platform/scene/scene.h"

namespace gloam {

// Each of `layers` meets each of `meet`, and the other way round.
struct LayerMeeting {
    LayerMask layers;
    LayerMask meet;
};

class PhysicsSettings : public Asset {
public:
    static constexpr const char* kName = "physics";

    std::vector<LayerMeeting> meetings;
    // Triggers on these layers look around only once in `slowSteps` steps: wide senses, of which there are many.
    // They report no stays.
    LayerMask slowLayers;
    int slowSteps = 1;
};

}  // namespace gloam
