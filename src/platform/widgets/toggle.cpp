/*
 * Keeps a two-state control in step with the objects it shows; switching a radio toggle on first
 * switches off its radio siblings, whose events therefore come before its own.
 */
#include "platform/widgets/toggle.h"

namespace gloam {

REFLECT(Toggle, Control) {
    FIELDS(isOn, radio, mark, page, onChanged);
    METHODS(SetOn);
}

void Toggle::SetOn(bool on) {
    if (std::exchange(isOn, on) == on) return;
    if (on && radio && Owner()->Parent()) {
        for (const Ref<SceneObject>& sibling : Owner()->Parent()->Children()) {
            const Ref<Toggle> other = sibling->GetComponent<Toggle>();
            if (other && other != this && other->radio) other->SetOn(false);
        }
    }
    ShowState();
    onChanged.Invoke(on);
}

void Toggle::OnLateFrame() {
    // Catches direct writes to isOn, which do not pass through SetOn.
    ShowState();
}

void Toggle::Operate() {
    PlaySound();
    SetOn(radio || !isOn);
}

void Toggle::ShowState() {
    for (const Ref<SceneObject>& shown : {mark, page}) {
        if (shown && shown->ActiveSelf() != isOn) shown->SetActive(isOn);
    }
}

}  // namespace gloam
