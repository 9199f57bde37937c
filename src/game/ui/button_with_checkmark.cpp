/*
 * Sets an entry's text and colour; the longer Initialize leaves the tick to the shorter one in the
 * header.
 */
#include "game/ui/button_with_checkmark.h"

#include "platform/widgets/label.h"

namespace gloam {

REFLECT(ButtonWithCheckmark, Component) {
    FIELDS(textComponent, checkmark);
}

void ButtonWithCheckmark::Initialize(const std::string& text, bool active) {
    textComponent->SetText(text);
    Initialize(active);
}

void ButtonWithCheckmark::SetColor(Color color) {
    textComponent->color = color;
}

}  // namespace gloam
