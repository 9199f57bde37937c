// The modifiers of a tower run, as the pause and result screens list them. It sits beside the scene manager.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class TowerMod;

class TowerGame_ModsManager : public Component {
public:
    std::vector<Shared<TowerMod>> modifiersList;

    // TODO(world): the list of active modifiers, and the sum of their percentages.
    int GetModifiersBonus() const { return 0; }
};

}  // namespace gloam
