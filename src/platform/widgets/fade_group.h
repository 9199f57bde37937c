// Fades a widget with everything below it, and can switch off its controls or let the pointer pass through it.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class FadeGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksPointer = true;

    // Deactivates the object: the last event of a clip that fades it out.
    void Dismiss() { Owner()->SetActive(false); }
};

}  // namespace gloam
