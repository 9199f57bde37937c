// One local player's panel of the heads-up display.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class CharacterStatsUI : public Component {
public:
    // TODO(player): the panel.
    bool IsHealActive() const { return false; }
    bool CanUseObject() const { return false; }
    void ActivateInvNew(bool /*show*/) {}
};

}  // namespace gloam
