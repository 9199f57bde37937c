// One row of the forge's comparison: a number of the target, and what the craft would make of it.
#pragma once

#include "game/economy/crafting_forge_ui.h"

namespace gloam {

class CraftingForgeUI_ItemStat : public Component {
public:
    static constexpr float kNoValue = -100;

    Ref<Image> statIcon;
    Ref<Label> statTitle;
    Ref<SceneObject> nextArrow;
    Ref<Label> statValue_prev, statValue_next;

    // `forcedColor` marks the current value as new itself.
    void SetValue(CraftingForgeUI::ItemStats stat, float curValue, float nextValue, bool forcedColor) const;
    // A row of words alone.
    void SetValue(const std::string& description) const;
};

}  // namespace gloam
