// The heads-up button that opens the perk choice once the hero has cleared enough floors.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Character;

class PerkOffer : public Component {
public:
    Ref<SceneObject> button;

    // The local hero who may take a card now. On a shared screen the two take turns.
    static Ref<Character> Earner();
    void Open();
    void OnFrame() override;
};

}  // namespace gloam
