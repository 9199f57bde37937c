/*
 * Turns selecting and clicking one square into calls on the InventoryManager above it, with left
 * clicks left to the selection.
 */
#include "game/items/inventory_slot.h"

#include "game/items/inventory_manager.h"
#include "game/items/worn_slots.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(InventorySlot, Component) {
    FIELDS(worn, border, icon, count, placeholder, lock);
    METHODS(Pick);
}

InventoryManager& InventorySlot::Screen() const {
    return *GetComponentInParent<InventoryManager>();
}

void InventorySlot::Pick() const {
    const int place = Owner()->SiblingIndex();
    worn ? Screen().OnEquipDown(place) : Screen().OnSlotDown(place);
}

void InventorySlot::OnSelect(const PointerEvent&) {
    Pick();
}

void InventorySlot::OnClick(const PointerEvent& event) {
    const Ref<Button> button = GetComponent<Button>();
    if (!button || !button->IsUsable() || event.button == PointerButton::left) return;
    button->Select();
    const int place = Owner()->SiblingIndex();
    // The click handlers expect a body slot for worn squares, while OnEquipDown in Pick takes the
    // button's place itself. Bag squares pass their sibling index either way.
    const int index = worn ? worn::SlotOfButton(place) : place;
    event.button == PointerButton::right ? Screen().OnSlotDown_RightClick(index)
                                         : Screen().OnSlotDown_MiddleClick(index);
}

}  // namespace gloam
