// An altar that blesses its user, or the whole party.
#pragma once

#include "game/world_objects/altar.h"

namespace gloam {

class Buff;

class UO_Altar : public Altar {
public:
    Shared<Buff> effect;
    float chanceOnEnable = 0;
    std::vector<Ref<SceneObject>> randomEnableOnUse;  // a use hides each of them by that chance

    void OnUse() override;

private:
    void Rearm() override;
    bool BlessesParty() const;
};

}  // namespace gloam
