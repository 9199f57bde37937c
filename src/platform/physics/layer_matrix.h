// PhysicsSettings in the form that the step reads, and Box2D's filter: its own has 16 bits for our 32 layers.
#pragma once

#include <box2d/b2_world_callbacks.h>

#include <array>

#include "platform/scene/layers.h"

namespace gloam {

class PhysicsSettings;

class LayerMatrix : public b2ContactFilter {
public:
    explicit LayerMatrix(const PhysicsSettings& settings);

    uint32_t MetBy(int layer) const { return met_[layer]; }
    bool Meet(int layer, int other) const { return (met_[layer] >> other & 1) != 0; }
    uint32_t SlowLayers() const { return slowLayers_.bits; }
    // The steps from one look of a trigger to the next.
    int LookInterval(int layer) const { return slowLayers_.Contains(layer) ? slowSteps_ : 1; }

    bool ShouldCollide(b2Fixture* first, b2Fixture* second) override;

private:
    std::array<uint32_t, Layers::kCount> met_{};
    LayerMask slowLayers_;
    int slowSteps_;
};

}  // namespace gloam
