// A statue that strikes out when a creature comes near. The hurting is left to what its clip moves.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Collider;

class StatueSpikesTrap : public Component {
public:
    float offset = 0;  // it ignores everyone until then

    void OnTriggerEnter(Ref<Collider> other) override;
};

}  // namespace gloam
