#include "game/items/item_short_data_ui.h"

namespace gloam {

REFLECT(ItemShortDataUI, Component) {}

}  // namespace gloam
