// One line that shows an item and how many of it there are.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class SO_Item;

class ItemShortDataUI : public Component {
public:
    // TODO(items): fill the line.
    void Initialize(Shared<SO_Item> /*item*/, int /*count*/) {}
};

}  // namespace gloam
