// The box that explains things.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Help : public Component {
public:
    static inline Ref<Help> Instance;

    // TODO(ui): the box.
    void HelpShowLocalized(const std::string& /*text*/) {}
};

}  // namespace gloam
