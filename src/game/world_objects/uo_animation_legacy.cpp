/*
 * Plays the ClipPlayer on its own object, which must have one, and then calls OnUseDisable.
 */
#include "game/world_objects/uo_animation_legacy.h"

#include "game/world_objects/rearming_mechanism.h"
#include "platform/animation/clip_player.h"

namespace gloam {

REFLECT(UO_AnimationLegacy, RearmingMechanism) {}

void UO_AnimationLegacy::OnUse() {
    GetComponent<ClipPlayer>()->Play();
    OnUseDisable();
}

}  // namespace gloam
