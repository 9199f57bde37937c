// A control that chooses one of a list of options. Opening it adds the child "Dropdown List", a copy of `list`, whose
// content gets a copy of `item` for each option, named "Item <index>: <text>".
#pragma once

#include <string>

#include "platform/widgets/control.h"

namespace gloam {

class Label;

class Dropdown : public Control {
public:
    std::vector<std::string> options;  // texts; those that are terms are shown translated
    int value = 0;                     // writing it raises nothing; SetValue does
    Ref<Label> caption;
    Ref<SceneObject> list, item;
    Event<int> onChanged;
    Event<> onOpened, onClosed;

    int Value() const { return value; }
    void SetValue(int wanted);
    void RefreshCaption();

    bool IsOpen() const { return static_cast<bool>(open_); }
    void Open();
    void Close();

    void OnDisable() override;
    void OnLateFrame() override;
    void OnCancel(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;

protected:
    void Operate() override;

private:
    std::vector<Ref<Control>> AddItems(Ref<SceneObject> parent);
    void KeepListOnScreen();

    Ref<SceneObject> open_;
    std::string captionOption_;
};

}  // namespace gloam
