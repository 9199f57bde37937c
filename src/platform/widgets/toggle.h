// A control that is on or off: a check box or, with `radio`, one of a strip of tabs.
#pragma once

#include "platform/widgets/control.h"

namespace gloam {

class Toggle : public Control {
public:
    bool isOn = false;      // writing it raises nothing; SetOn does
    bool radio = false;     // switching it on switches its radio siblings off, and a click never switches it off
    Ref<SceneObject> mark;  // both are active exactly while it is on
    Ref<SceneObject> page;
    Event<bool> onChanged;

    bool IsOn() const { return isOn; }
    void SetOn(bool on);

    void OnLateFrame() override;

protected:
    void Operate() override;

private:
    void ShowState();
};

}  // namespace gloam
