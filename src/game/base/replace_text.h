// An authored substitution in a text that is shown: a key, and the translated or plain text that takes its place.
#pragma once

#include <vector>

#include "platform/localization/localization.h"

namespace gloam {

struct ReplaceText {
    enum class TextMods { normal, ToUpper, ToLower };

    std::string key;
    LocalizedString result;
    std::string customResult;  // used when the translation is empty
    TextMods textMod = TextMods::normal;

    std::string Replace(const std::string& currentString) const;
};

struct ReplaceTextContainer {
    std::vector<ReplaceText> replaceTexts;
};

}  // namespace gloam
