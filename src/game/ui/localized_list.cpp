/*
 * Joins the texts of the pieces in order and writes the result into the label beside the component
 * whenever that is enabled.
 */
#include "game/ui/localized_list.h"

#include "platform/widgets/label.h"

namespace gloam {

REFLECT(LocalizedListClass) {
    FIELDS(_strings, _addSpace);
}
REFLECT(LocalizedList, Component) {
    FIELDS(_data);
}

std::string LocalizedListClass::Get() const {
    std::string joined;
    for (const LocalizedString& piece : _strings) joined += piece.Text() + (_addSpace ? " " : "");
    return joined;
}

void LocalizedList::OnEnable() {
    GetComponent<Label>()->SetText(_data.Get());
}

}  // namespace gloam
