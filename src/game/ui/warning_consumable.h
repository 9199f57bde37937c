// The dialog in which an amount is chosen.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class WarningConsumable : public Component {
public:
    // TODO(ui): the dialog.
};

}  // namespace gloam
