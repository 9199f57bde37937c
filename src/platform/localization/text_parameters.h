// Holds the values for the {[NAME]} slots of the localized label on the same object.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/scene.h"

namespace gloam {

struct TextParameter {
    std::string name;
    std::string value;
    bool translate = false;  // the value is a term
};

class TextParameters : public Component {
public:
    std::vector<TextParameter> parameters;

    void Set(std::string_view name, std::string value, bool translate = false);
    // Slots without a parameter stay as they are, and a value is never searched for further slots.
    std::string Fill(std::string_view text) const;
    // Grows whenever a value changes.
    int Revision() const { return revision_; }

private:
    int revision_ = 0;
};

}  // namespace gloam
