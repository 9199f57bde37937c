// Exports and imports the player's whole progress as one document.
#pragma once

#include "game/saving/saving_data_class.h"
#include "platform/scene/scene.h"

namespace gloam {

class SavingData : public Component {
public:
    // The local progress file, when there is one; throws when it cannot be read.
    // TODO(saving): read the file, and import a document.
    static std::optional<SavingDataClass> GetDATA() { return {}; }
    void LoadConfirm(const SavingDataClass& /*data*/) {}
    void LoadData() {}
};

}  // namespace gloam
