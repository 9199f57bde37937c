// The tabs of the inventory screen.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class InventoryTabs : public Component {
public:
    int currentTab = 0;

    // TODO(items): show the tab's page.
    void ChangeTab(int index) { currentTab = index; }
};

}  // namespace gloam
