// A textured strip, such as a chain, from its object towards another in whole segments.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class SpriteLine : public Component {
public:
    Ref<SceneObject> ConnectTo;
    bool UpdateChain = true;
    Vec2 spriteScale{1, 1};           // The strip's width, and the length of a segment.
    Ref<SceneObject> spriteRenderer;  // Carries the MeshRenderer.

    void OnFrame() override;
    void Validate() const override;
};

}  // namespace gloam
