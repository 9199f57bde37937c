// The heads-up button that opens the perk choice once the hero has cleared enough floors. It stands in the middle of
// the top, under the monster count and the purse, and yields to a target panel that it would cover.
#pragma once

#include <optional>

#include "platform/scene/scene.h"

namespace gloam {

class Character;
class FadeGroup;

class PerkOffer : public Component {
public:
    Ref<SceneObject> button;
    Ref<FadeGroup> fade;  // on the button: hides it and lets the pointer through while it yields

    // The local hero who may take a card now. On a shared screen the two take turns.
    static Ref<Character> Earner();
    void Open();
    void OnFrame() override;

private:
    void KeepUnderTheCounters();
    bool CoversATarget() const;

    std::optional<float> authoredTop_;  // the button's distance from the top of the display, as authored
};

}  // namespace gloam
