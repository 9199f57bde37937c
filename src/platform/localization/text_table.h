// The terms of one `.texts.yaml` file, each with its text in every language.
#pragma once

#include <array>
#include <map>
#include <string>

#include "platform/localization/localization.h"
#include "platform/scene/scene.h"

namespace gloam {

class TextTable : public Asset {
public:
    using Translations = std::array<std::string, kLanguageCount>;

    std::map<std::string, Translations> terms;
};

}  // namespace gloam
