// A cell of the key-binding page: shows the control of one action on one device, and listens for a new one.
#pragma once

#include "platform/input/input_bindings.h"
#include "platform/scene/scene.h"

namespace gloam {

class Label;

class BindingButton : public Component {
public:
    BindingSlot slot;
    Ref<Label> caption;

    void Listen();

    void OnLateFrame() override;
    void OnDisable() override;

private:
    bool listening_ = false;
};

}  // namespace gloam
