/*
 * Keeps named values and puts them into the slots of a text. Set raises the revision on a real
 * change, while Fill looks translated values up afresh on each call, so a change of language
 * alters the filled text without altering the revision.
 */
#include "platform/localization/text_parameters.h"

#include "platform/localization/localization.h"

namespace gloam {

REFLECT(TextParameter) {
    FIELDS(name, value, translate);
}

REFLECT(TextParameters, Component) {
    FIELDS(parameters);
}

void TextParameters::Set(std::string_view name, std::string value, bool translate) {
    const auto known = std::ranges::find(parameters, name, &TextParameter::name);
    // Setting the same value again leaves the revision alone, so whoever watches it has nothing to
    // redo.
    if (known != parameters.end() && known->value == value && known->translate == translate) return;
    TextParameter& parameter = known == parameters.end() ? parameters.emplace_back() : *known;
    parameter = {std::string(name), std::move(value), translate};
    ++revision_;
}

std::string TextParameters::Fill(std::string_view text) const {
    constexpr std::string_view kOpen = "{[";
    constexpr std::string_view kClose = "]}";
    std::string filled;
    for (std::size_t close = text.find(kClose); close != text.npos; close = text.find(kClose)) {
        // Looks back from the closing mark to the nearest opening one: in "{[a {[b]}" the slot is
        // "b", and "{[a " stays as text.
        const std::size_t open = text.rfind(kOpen, close);
        const std::string_view name = open == text.npos ? "" : text.substr(0, close).substr(open + kOpen.size());
        const auto parameter = std::ranges::find(parameters, name, &TextParameter::name);
        if (parameter == parameters.end()) {
            filled += text.substr(0, close + kClose.size());
        } else {
            filled += text.substr(0, open);
            filled += parameter->translate ? Localization::Get(parameter->value) : parameter->value;
        }
        // The value went into `filled`, not `text`, so the search goes on behind the slot and
        // never enters the value.
        text.remove_prefix(close + kClose.size());
    }
    return filled.append(text);
}

}  // namespace gloam
