// Marks what belongs to one season of the year.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class SeasonsObject : public Component {
public:
    bool active = true;

    // TODO(world): the dates and the chance.
    bool ActualSeason() { return false; }
};

}  // namespace gloam
