// An entry of a menu that can be ticked. Whoever owns the menu decides when it is.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Label;

class ButtonWithCheckmark : public Component {
public:
    Ref<Label> textComponent;
    Ref<SceneObject> checkmark;

    void Initialize(const std::string& text, bool active);
    void Initialize(bool active) { checkmark->SetActive(active); }
    void SetColor(Color color);
    bool IsActive() const { return checkmark->ActiveSelf(); }
};

}  // namespace gloam
