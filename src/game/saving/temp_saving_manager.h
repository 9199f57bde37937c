// Remembers which objects of a scene are used up, for a return to it.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class TempSavingManager : public Component {
public:
    // TODO(saving): store the list.
    void OnDestroyFunction() {}
};

}  // namespace gloam
