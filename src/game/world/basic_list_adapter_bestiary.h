// The bestiary's list of creatures.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class BasicListAdapterBestiary : public Component {
public:
    // TODO(world): the list.
    void UpdateLocationsList() {}
};

}  // namespace gloam
