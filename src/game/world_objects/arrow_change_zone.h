// Scales the speed of the projectiles that cross it. One that it brings to a halt ends there.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Collider;

class ArrowChangeZone : public Component {
public:
    float changeSpeed = 1;

    void OnTriggerEnter(Ref<Collider> other) override;
};

}  // namespace gloam
