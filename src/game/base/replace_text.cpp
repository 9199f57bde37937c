/*
 * Swaps a key in a text for its translation, or for the plain text where that is empty.
 */
#include "game/base/replace_text.h"

#include "platform/common/text.h"
#include "platform/scene/scene.h"

namespace gloam {

REFLECT_ENUM(ReplaceText::TextMods, normal, ToUpper, ToLower);
REFLECT(ReplaceText) {
    FIELDS(key, result, customResult, textMod);
}
REFLECT(ReplaceTextContainer) {
    FIELDS(replaceTexts);
}

std::string ReplaceText::Replace(const std::string& currentString) const {
    std::string replacement = result.Text().empty() ? customResult : result.Text();
    // The case change touches the replacement alone; the key is matched as written.
    if (textMod == TextMods::ToUpper) replacement = text::ToUpper(replacement);
    if (textMod == TextMods::ToLower) replacement = text::ToLower(replacement);
    return text::Replace(currentString, key, replacement);
}

}  // namespace gloam
