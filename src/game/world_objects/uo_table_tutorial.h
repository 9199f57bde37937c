// A notice to read. One without a text of its own shows a tip: the next that the player has not read yet.
#pragma once

#include "game/world_objects/iuo.h"
#include "platform/localization/localization.h"

namespace gloam {

class UO_TableTutorial : public IUO {
public:
    std::string tutorialID;
    LocalizedString textLocalized;
    bool useRandomText = false;  // the next use picks the tip anew
    int maxTipIndex = 43;
    int maxHelpTableIndex = 5;

    void Initialize() override;
    void OnUse() override;

private:
    void SetTip(std::string_view family, int index);
};

}  // namespace gloam
