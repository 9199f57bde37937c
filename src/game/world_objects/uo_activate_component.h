// A lever that switches a component on for a while.
#pragma once

#include "game/world_objects/rearming_mechanism.h"

namespace gloam {

class UO_ActivateComponent : public RearmingMechanism {
public:
    Ref<Component> ActivatedComponent;
    float timeActivatedOffset = 0;

    void DisableComponent() { ActivatedComponent->SetEnabled(false); }
    void OnUse() override;
};

}  // namespace gloam
