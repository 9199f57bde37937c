// How screens play their sounds; a scene without the sound service stays silent.
#pragma once

#include "game/ui/sfx_controller.h"

namespace gloam {

inline void PlayInterfaceSound(const Shared<AudioClip>& sound) {
    if (SFXController::Instance) SFXController::Instance->PlaySFX(sound);
}

}  // namespace gloam
