// Builds the paths that change callbacks take. The name of each property is a constant of its type:
// `NetPropertyNames::Combine(ICreatureState::AttributesRow.name, CreatureAtts::HP_curRow.name)`.
#pragma once

#include <string>
#include <string_view>

namespace gloam {

struct NetPropertyNames {
    static std::string Combine(std::string_view a, std::string_view b) { return std::string(a).append(".").append(b); }
    static std::string Combine(std::string_view a, std::string_view b, std::string_view c) {
        return Combine(Combine(a, b), c);
    }
};

}  // namespace gloam
