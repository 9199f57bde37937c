// The heads-up button that opens the perk choice once the hero has cleared enough floors.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class PerkOffer : public Component {
public:
    Ref<SceneObject> button;

    void Open();
    void OnFrame() override;
};

}  // namespace gloam
