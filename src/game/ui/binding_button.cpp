/*
 * Shows and changes the control of one slot. Listen starts a capture, its callback ends the
 * waiting state, and the caption follows from that state.
 */
#include "game/ui/binding_button.h"

#include "game/core/texts.h"
#include "game/player/key_icons.h"
#include "platform/widgets/label.h"

namespace gloam {

REFLECT(BindingButton, Component) {
    type.AddField("action", &Self::slot, &BindingSlot::action);
    type.AddField("pad", &Self::slot, &BindingSlot::pad);
    type.AddField("negative", &Self::slot, &BindingSlot::negative);
    FIELDS(caption);
    METHODS(Listen);
}

void BindingButton::Listen() {
    if (InputBindings::IsListening()) return;
    listening_ = true;
    // The callback may come after this cell is gone, so it holds a Ref and checks it.
    InputBindings::Listen(slot, [self = Ref<BindingButton>(this)](bool) {
        if (self) self->listening_ = false;
    });
}

// Another cell may take this one's control in an exchange, so the caption is looked up every frame.
void BindingButton::OnLateFrame() {
    if (listening_) return caption->SetText(Format("<color=yellow>{0}</color>", Localize("Settings/KeyBinding/Press")));
    const InputControl control = InputBindings::Get(slot);
    caption->SetText(control ? InertText(KeyCaption::Of(control)) : "—");
}

void BindingButton::OnDisable() {
    // Only the cell that is waiting stops the capture; another cell being disabled leaves it
    // running.
    if (std::exchange(listening_, false)) InputBindings::StopListening();
}

}  // namespace gloam
