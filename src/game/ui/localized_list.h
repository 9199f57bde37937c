// A text that is put together from several terms, and the component that keeps a label showing one.
#pragma once

#include "platform/localization/localization.h"
#include "platform/scene/scene.h"

namespace gloam {

struct LocalizedListClass {
    std::vector<LocalizedString> _strings;
    bool _addSpace = false;  // after every piece, the last included

    std::string Get() const;
};

class LocalizedList : public Component {
public:
    LocalizedListClass _data;

    void OnEnable() override;
};

}  // namespace gloam
