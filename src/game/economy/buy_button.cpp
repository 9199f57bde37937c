/*
 * Fills the right side of a shop entry with either a price or a state and sets whether its button
 * can be pressed.
 */
#include "game/economy/buy_button.h"

#include "game/ui/menu_tools.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(BuyButton, Component) {
    FIELDS(Title, Description, Price, EquipState, Icon, GemsIcon, effects);
}

void BuyButton::ShowPrice(int gems, bool available) const {
    Price->SetText(ToText(gems));
    menu::Show(EquipState, false);
    GetComponent<Button>()->interactable = available;
}

// Greys the text when unavailable. Neither method brings back what the other hides, so an entry
// should get one or the other.
void BuyButton::ShowState(const std::string& state, bool available) const {
    menu::Show(Price, false);
    menu::Show(GemsIcon, false);
    EquipState->SetText(state);
    if (!available) EquipState->color = menu::Grey(0.5f);
    GetComponent<Button>()->interactable = available;
}

}  // namespace gloam
