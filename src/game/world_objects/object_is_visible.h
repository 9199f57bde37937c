// Tells whether any camera sees the object.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class ObjectIsVisible : public Component {
public:
    bool visible = false;

    void OnLateFrame() override;
};

}  // namespace gloam
