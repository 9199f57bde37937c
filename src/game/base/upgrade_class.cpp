/*
 * Computes a skill's value for a level and turns it into a line of text. GetTranslate prefers the
 * formula and leaves the number to the per-level tables where the formula gives zero. GetValue
 * joins number and text, then applies the replacement rules.
 */
#include "game/base/upgrade_class.h"

#include "game/core/texts.h"
#include "platform/scene/scene.h"

namespace gloam {

REFLECT(UpgradeClass) {
    FIELDS(valueDefault, valuePerLvl, percents, plus, id, translate, onlyOdd, notInt, step, customLvls, customValues,
           customTranslateArray);
}

namespace {

// The last level that has a next one, so it must stay one below SO_Skill::kTopLevel.
constexpr int kLastGrowingLevel = 24;

std::string WithPresent(const std::string& line, const std::string& present) {
    return Format("{0} ({1}: {2})", line, Localize("UI/Words/Now"), present);
}

}  // namespace

float UpgradeClass::ValueAt(int level) const {
    // Default 10, growth 2 and step 3 give 10 + 8 / 3 = 12.67 at level 4, floored to 12. With
    // onlyOdd, 12 is even, so the value drops to 11.67 and ends as 11.
    float value = valueDefault + valuePerLvl * level / std::max(step, 1);
    if (onlyOdd && FloorToInt(value) % 2 == 0) --value;
    return notInt ? value : std::floor(value);
}

// Two decimals hide the error of a sum of floats.
std::string UpgradeClass::NumberText(float value) const {
    return Format("{0}{1:0.##}{2}", plus && value > 0 ? "+" : "", value, percents ? "%" : "");
}

std::string UpgradeClass::GetTranslate(int lvl, bool showPrevLvl) const {
    // Level 25 is clamped to 24, so its line describes level 25 itself.
    const int level = Clamp(lvl, 0, kLastGrowingLevel);
    const bool computed = valueDefault + valuePerLvl * (level + 1) != 0;
    const float next = computed ? ValueAt(level + 1) : 0;
    std::string line = GetValue(translate.Text(), level, computed ? NumberText(next) : "");
    if (!showPrevLvl) return line;
    if (next != 0) return lvl >= 1 && ValueAt(level) != next ? WithPresent(line, NumberText(ValueAt(level))) : line;

    if (!HasIndex(customTranslateArray, level) || !HasIndex(customValues, level)) return line;
    const std::string coming = GetValue(translate.Text(), level, "");
    // Entry `level` describes the coming level, so the entry before it describes the present one.
    const std::string present = GetValue(translate.Text(), level - 1, "");
    return coming == present ? coming : WithPresent(coming, present);
}

std::string UpgradeClass::GetValue(std::string result, int lvl, const std::string& customValue) const {
    const int level = Clamp(lvl, 0, kLastGrowingLevel);
    if (HasIndex(customTranslateArray, level)) result = customTranslateArray[level].Get();
    if (!customValue.empty()) {
        result = customValue + " " + result;
    } else if (HasIndex(customValues, level)) {
        result = Format("{0}{1}{2} {3}", plus ? "+" : "", customValues[level], percents ? "%" : "", result);
    }
    if (!HasIndex(customLvls, level)) return result;
    // The rules run once the number is in place, so they see it too, and each works on the result
    // of the one before.
    for (const ReplaceText& rule : customLvls[level].replaceTexts) result = rule.Replace(result);
    return result;
}

}  // namespace gloam
