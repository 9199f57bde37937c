// Physics steps and frames do not keep time with each other. What moves in steps is therefore drawn part of the way
// back along its last step, and glides at any frame rate. The objects themselves are never touched.
#pragma once

#include <unordered_map>

#include "platform/scene/scene.h"
#include "platform/scene/system.h"

namespace gloam {

class Smoothing : public System {
public:
    // The transform to draw the object with. An object is followed from the first call until the calls stop.
    static Affine World(const SceneObject& object);

    // Off when headless, so that a screenshot shows the exact state.
    bool enabled;

    // Rises whenever what World() gives for an object that stands still may have changed.
    std::uint64_t Revision() const { return revision_; }

    Smoothing();
    void BeginFrame() override;
    void PhysicsStep() override;

private:
    struct Motion {
        Ref<SceneObject> object;
        Affine before;
        Affine step{{}, {}, {}};  // What the last step added.
        int lastAsked = 0;
    };

    std::unordered_map<uint64_t, Motion> motions_;
    std::uint64_t revision_ = 0;
};

}  // namespace gloam
