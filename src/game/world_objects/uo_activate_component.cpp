/*
 * Switches the component on at once and leaves switching it off to a delayed call.
 */
#include "game/world_objects/uo_activate_component.h"

#include "game/world_objects/rearming_mechanism.h"

namespace gloam {

REFLECT(UO_ActivateComponent, RearmingMechanism) {
    FIELDS(ActivatedComponent, timeActivatedOffset);
    METHODS(DisableComponent);
}

void UO_ActivateComponent::OnUse() {
    OnUseDisable();
    ActivatedComponent->SetEnabled(true);
    // The method is named by a string, so renaming it means changing this and the METHODS entry.
    Invoke("DisableComponent", timeActivatedOffset);
}

}  // namespace gloam
