/*
 * Draws one attribute's points, bar and price, and decides whether its button shows and can be
 * pressed.
 */
#include "game/base/attribute_row.h"

#include "game/base/hero_progress.h"
#include "game/ui/menu_tools.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(AttributeRow, Component) {
    FIELDS(title, value, bonus, price, plus, bar, button);
}

namespace {
constexpr Color kMainColor{1, 0.6f, 0, 1};
}

void AttributeRow::Show(int points, bool canRaise, bool isMain) {
    const bool growing = points < HeroProgress::kMaxAttribute;
    title->color = bonus->color = isMain ? kMainColor : colors::kWhite;
    value->SetText(ToText(points));
    bar->fillAmount = static_cast<float>(points) / HeroProgress::kMaxAttribute;
    // The price shown is the number of points the raise leads to: at 4 points it reads 5. At the
    // cap it is blank.
    price->SetText(growing ? ToText(points + 1) : "");
    plus->SetText(canRaise ? "+" : "");
    button->interactable = canRaise;
    menu::Show(button, growing);
}

}  // namespace gloam
