/*
 * Turns the authored meetings into one bit mask per layer, from which the Box2D filter answers for
 * a pair of fixtures.
 */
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

LayerMatrix::LayerMatrix(const PhysicsSettings& settings)
    : slowLayers_(settings.slowLayers), slowSteps_(std::max(settings.slowSteps, 1)) {
    for (int layer = 0; layer < Layers::kCount; ++layer) {
        for (const LayerMeeting& meeting : settings.meetings) {
            // Both directions are filled: layers {1} with meet {2, 3} gives layer 1 bits 2 and 3,
            // and layers 2 and 3 bit 1.
            if (meeting.layers.Contains(layer)) met_[layer] |= meeting.meet.bits;
            if (meeting.meet.Contains(layer)) met_[layer] |= meeting.layers.bits;
        }
    }
}

bool LayerMatrix::ShouldCollide(b2Fixture* first, b2Fixture* second) {
    return Meet(ColliderLink::Of(first).layer, ColliderLink::Of(second).layer);
}

}  // namespace gloam
