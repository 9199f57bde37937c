// A value of a skill that grows with its level, and the line of text that tells a player so.
#pragma once

#include <vector>

#include "game/base/replace_text.h"
#include "game/ui/localized_list.h"

namespace gloam {

struct UpgradeClass {
    float valueDefault = 0;
    float valuePerLvl = 0;
    bool percents = false;
    bool plus = false;
    std::string id;  // for the author only
    LocalizedString translate;
    bool onlyOdd = false;
    bool notInt = false;
    int step = 1;  // divides the growth
    // Indexed by level, for values that no formula gives; each describes the level after its index.
    std::vector<ReplaceTextContainer> customLvls;
    std::vector<float> customValues;
    std::vector<LocalizedListClass> customTranslateArray;

    // The value at the level after `lvl`; with `showPrevLvl`, followed by the present one if that differs.
    std::string GetTranslate(int lvl, bool showPrevLvl) const;
    std::string GetValue(std::string result, int lvl, const std::string& customValue) const;

private:
    float ValueAt(int level) const;
    std::string NumberText(float value) const;
};

}  // namespace gloam
