#include "game/items/inventory_tabs.h"

namespace gloam {

REFLECT(InventoryTabs, Component) {}

}  // namespace gloam
