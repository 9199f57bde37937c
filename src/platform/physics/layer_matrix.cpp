#include "platform/physics/layer_matrix.h"

#include "platform/physics/collider_link.h"
#include "platform/physics/physics_settings.h"

namespace gloam {

REFLECT(LayerMeeting) {
    FIELDS(layers, meet);
}
REFLECT(PhysicsSettings, Asset) {
    FIELDS(meetings, slowLayers, slowSteps);
}

LayerMatrix::LayerMatrix(const PhysicsSettings& settings) {
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        for (const LayerMeeting& meeting : settings.meetings) {
            if (meeting.layers.Contains(layer)) met_[layer] |= meeting.meet.bits;
            if (meeting.meet.Contains(layer)) met_[layer] |= meeting.layers.bits;
        }
        lookInterval_[layer] = settings.slowLayers.Contains(layer) ? std::max(settings.slowSteps, 1) : 1;
    }
}

bool LayerMatrix::ShouldCollide(b2Fixture* first, b2Fixture* second) {
    return Meet(ColliderLink::Of(first).layer, ColliderLink::Of(second).layer);
}

}  // namespace gloam
