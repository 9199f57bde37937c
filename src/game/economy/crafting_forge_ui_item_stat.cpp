/*
 * Fills one comparison row with a stat's icon, title, current value and next value. The numeric
 * overload of SetValue looks the stat up in kWordings, sends both numbers through ValueText and
 * then picks colours by comparing them; the text overload hides the arrow and the values. A row
 * can be reused, since the numeric overload writes every widget again.
 */
#include "game/economy/crafting_forge_ui_item_stat.h"

#include "game/core/texts.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(CraftingForgeUI_ItemStat, Component) {
    FIELDS(statIcon, statTitle, nextArrow, statValue_prev, statValue_next);
}

namespace {

using ItemStats = CraftingForgeUI::ItemStats;

constexpr Color kBetterColor{1, 0.92156863f, 0.015686275f, 1};

struct Wording {
    const char* term;
    const char* unit = "";
    // The shown number is value * scale + base: with scale 50 and base 100, 0.5 reads as 125.0%.
    float scale = 1, base = 0;
};

// In the order of ItemStats.
constexpr std::array<Wording, 11> kWordings{{
    {"Quality"},
    {"Damage_short"},
    {"Speed_short", "%", 50, 100},
    {"Speed_short", "%", 1, 100},
    {"ArmorDefence_short"},
    {"HelmetView_short", "%"},
    {"Usable_eff_short"},
    {"Usable_time_short"},
    {"ShieldDefence_short"},
    {"ManaMod_short"},
    {"ManaReduce_short"},
}};

std::string ValueText(ItemStats stat, float value) {
    if (value == CraftingForgeUI_ItemStat::kNoValue) return "";
    if (stat == ItemStats::Quality) return Localize(Format("UI/Inventory/Rare{0:F0}_He", value));
    const Wording& wording = kWordings.at(static_cast<int>(stat));
    // The raw value decides on the decimal, not the scaled one.
    return ToText(value * wording.scale + wording.base, value == std::trunc(value) ? "F0" : "F1") + wording.unit;
}

}  // namespace

void CraftingForgeUI_ItemStat::SetValue(ItemStats stat, float curValue, float nextValue, bool forcedColor) const {
    statIcon->sprite = CraftingForgeUI::Instance->itemStatIcons[stat];
    statTitle->SetTerm(Format("UI/Inventory/{0}", kWordings.at(static_cast<int>(stat)).term));
    statValue_prev->SetText(ValueText(stat, curValue));
    statValue_next->SetText(ValueText(stat, nextValue));
    nextArrow->SetActive(nextValue != kNoValue);

    const bool forced = forcedColor && stat != ItemStats::Quality;
    statValue_prev->color = forced ? kBetterColor : colors::kWhite;
    // A forced row still gets its next text but draws it transparent; the highlight moves to the
    // current value.
    statValue_next->color = forced                 ? colors::kClear
                            : nextValue > curValue ? kBetterColor
                            : nextValue < curValue ? colors::kRed
                                                   : colors::kWhite;
}

void CraftingForgeUI_ItemStat::SetValue(const std::string& description) const {
    statTitle->SetText(description);
    nextArrow->SetActive(false);
    // The old numbers stay in the labels, so transparency is what hides them.
    statValue_prev->color = colors::kClear;
    statValue_next->color = colors::kClear;
}

}  // namespace gloam
