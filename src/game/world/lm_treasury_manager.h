// The script of a treasury: it names the place, unlocks its two vaults, and counts a treasury that was opened in full.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class UO_Door;

class LM_TreasuryManager : public Component {
public:
    Ref<UO_Door> doorLeft;
    Ref<UO_Door> doorRight;

    void OpenDoorLeft();
    void OpenDoorRight();
    void CheckOtherDoors();

    void OnFirstFrame() override { Start(Greet()); }

private:
    static Routine Greet();
};

}  // namespace gloam
