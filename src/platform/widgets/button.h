// A control that raises an event when it is clicked, tapped or submitted.
#pragma once

#include "platform/widgets/control.h"

namespace gloam {

class Button : public Control {
public:
    Event<> onClick;

    // Raises onClick if the button is usable.
    void Press();

protected:
    void Operate() override;
};

}  // namespace gloam
