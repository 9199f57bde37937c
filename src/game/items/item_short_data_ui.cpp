/*
 * Fills one list line with an item's icon and title.
 */
#include "game/items/item_short_data_ui.h"

#include "game/items/so_item.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(ItemShortDataUI, Component) {
    FIELDS(iconPreview, itemTitle);
}

void ItemShortDataUI::Initialize(Shared<SO_Item> item, int count) {
    iconPreview->sprite = item->Icon;
    // A count of 3 adds " (x3)"; 1 or less shows the bare title.
    itemTitle->SetText(item->titleLocalized.Text() + (count > 1 ? Format(" (x{0})", count) : ""));
}

}  // namespace gloam
