// Cards that stand in the perk overlay in place of perks.
#pragma once

#include "platform/localization/localization.h"
#include "platform/scene/scene.h"

namespace gloam {

class Sprite;

class CustomCardData : public Asset {
public:
    LocalizedString customTitle;
    LocalizedString customDescription;
    Shared<Sprite> customIcon;
    Color customBgColor;

    virtual void OnActivate() = 0;
};

// The choice of a class at the end of the tutorial.
class CustomCardDataSelectClass : public CustomCardData {
public:
    int characterIndex = 0;  // warrior, archer or wizard

    void OnActivate() override;
};

}  // namespace gloam
