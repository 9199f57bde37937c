// A map that reveals the whole floor.
#pragma once

#include "game/world_objects/iuo.h"

namespace gloam {

class UI_RightTopBar;

class UO_TableMap : public IUO {
public:
    Ref<UI_RightTopBar> bar;

    void Initialize() override;
    void OnUse() override;
};

}  // namespace gloam
