// The short forms in which screens ask for texts and write amounts.
#pragma once

#include "platform/common/format.h"
#include "platform/common/text.h"
#include "platform/localization/localization.h"

namespace gloam {

inline std::string Localize(std::string_view term) {
    return Localization::Get(term);
}

// For captions and headlines.
inline std::string LocalizeUpper(std::string_view term) {
    return text::ToUpper(Localization::Get(term));
}

// 9 is "9" and 1234 is "1,234".
inline std::string AmountText(int amount) {
    return ToText(amount, amount > 9 ? "0,0" : "");
}

}  // namespace gloam
