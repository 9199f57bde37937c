/*
 * Fills one property line with its texts and icon, and can lengthen the value afterwards.
 */
#include "game/ui/text_line_label.h"

#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(TextLineLabel, Component) {
    FIELDS(_icon, _textTitle, _textValue);
}

void TextLineLabel::UpdateData(const std::string& title, const std::string& value, Shared<Sprite> icon) {
    // Without an icon the whole object is switched off, so no blank picture shows.
    _icon->Owner()->SetActive(static_cast<bool>(icon));
    _icon->sprite = icon;
    _textTitle->SetText(title);
    _textValue->SetText(value);
}

void TextLineLabel::AddValue(const std::string& value) {
    _textValue->SetText(_textValue->text + value);
}

}  // namespace gloam
