// A touch control that the player can drag to another place.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class UI_move : public Component {
public:
    // TODO(player): drag the control, and store and restore its place.
    void OnEnable() override {}
    void ChangeMoveState(bool /*activate*/) {}
    void ResetMethod() {}
};

}  // namespace gloam
