/*
 * Draws one row of the queue and hands its presses to the tower's screen, which makes the actual
 * changes. Initialize must run before any handler, as they rely on the TowerManager and index it
 * sets.
 */
#include "game/world/tower_map_location_item.h"

#include "game/core/texts.h"
#include "game/ui/menu_tools.h"
#include "game/world/tower_map_manager_ui.h"
#include "platform/render/sprite.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(TowerMap_LocationItem, Component) {
    FIELDS(btn_moveDown, btn_moveUp, image_locIcon, text_locTitle, toggle_locActive, color_enabled, color_disabled);
    METHODS(But_Activate, But_MoveDown, But_MoveUp, PressRow, OnSelected);
}

void TowerMap_LocationItem::Initialize(Ref<TowerMapManagerUI> screen, int position, Shared<Sprite> icon,
                                       const std::string& locTitle, bool active, bool first, bool last) {
    TowerManager = screen;
    index = position;
    image_locIcon->sprite = icon;
    image_locIcon->grey = !active;
    text_locTitle->SetText(Localize("Locations/Titles/" + locTitle));
    text_locTitle->color = active ? color_enabled : color_disabled;
    toggle_locActive->isOn = active;
    // Only an active row in a fixed order can move, and the end rows lose the arrow that leads out
    // of the list: the first of three gets only the down arrow.
    const bool movable = active && !screen->toggle_randomQueue->isOn;
    menu::Show(btn_moveDown, movable && !last);
    menu::Show(btn_moveUp, movable && !first);
}

void TowerMap_LocationItem::UpdateSelection(bool selected) {
    // Starts from the base colour each time, so the shade doesn't build up over repeated
    // selections.
    text_locTitle->color = (toggle_locActive->isOn ? color_enabled : color_disabled) * menu::PadShade(selected);
    for (const Ref<Button>& button : {btn_moveDown, btn_moveUp}) {
        // The pad button is made transparent, not deactivated. Each arrow must have at least one
        // child, because back() on an empty list is undefined.
        button->Owner()->Children().back()->GetComponent<Image>()->color = selected ? colors::kWhite : colors::kClear;
    }
}

void TowerMap_LocationItem::But_Activate() {
    TowerManager->LocScreen_ChangeActive(index, toggle_locActive->isOn);
}

void TowerMap_LocationItem::But_MoveDown() {
    // A step is ignored while its arrow can't be pressed, so callers needn't know whether the row
    // can move.
    if (menu::CanPress(btn_moveDown)) TowerManager->LocScreen_ChangeIndex(index, false);
}

void TowerMap_LocationItem::But_MoveUp() {
    if (menu::CanPress(btn_moveUp)) TowerManager->LocScreen_ChangeIndex(index, true);
}

void TowerMap_LocationItem::PressRow() {
    toggle_locActive->SetOn(!toggle_locActive->isOn);
}

void TowerMap_LocationItem::OnSelected() {
    // Passes the row's place among its siblings, not index, which is a queue position and negative
    // for a skipped location.
    TowerManager->UpdateSelection_Locations(Owner()->SiblingIndex());
}

}  // namespace gloam
