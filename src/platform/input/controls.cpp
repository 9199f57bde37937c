/*
 * Translates between controls and their written names and captions. ListNames unpacks the compact
 * runs of kNameRuns into a flat list, giving each entry the next code of its run. Parse, Name and
 * Caption all search that list through FindName, by name or by control, and differ only in the
 * field they match and the one they return.
 */
#include "platform/input/controls.h"

#include <cctype>
#include <vector>

namespace gloam {
namespace {

struct ControlName {
    InputControl control;
    std::string name;
    std::string caption;
};

// Each run names consecutive codes. An entry is "name" or "name=Caption".
struct NameRun {
    InputControl first;
    std::string_view prefix;
    std::string_view entries;
};

// Entries must stand in the order of the enums, because codes are counted and not written down.
// Key jumps from 49 (backslash) to 51 (semicolon) and from 99 (keypadPeriod) to 224 (leftCtrl), so
// each stretch needs a run of its own.
const NameRun kNameRuns[] = {
    {Key::a, "key.",
     "a|b|c|d|e|f|g|h|i|j|k|l|m|n|o|p|q|r|s|t|u|v|w|x|y|z|1|2|3|4|5|6|7|8|9|0|enter|escape=Esc|backspace|tab|space|"
     "minus=-|equals==|leftBracket=[|rightBracket=]|backslash=\\"},
    {Key::semicolon, "key.",
     "semicolon=;|apostrophe='|backquote=`|comma=,|period=.|slash=/|capsLock|f1|f2|f3|f4|f5|f6|f7|f8|f9|f10|f11|f12|"
     "printScreen|scrollLock|pause|insert|home|pageUp|delete|end|pageDown|right|left|down|up|numLock|"
     "keypadDivide=Num /|keypadMultiply=Num *|keypadMinus=Num -|keypadPlus=Num +|keypadEnter=Num Enter|keypad1=Num 1|"
     "keypad2=Num 2|keypad3=Num 3|keypad4=Num 4|keypad5=Num 5|keypad6=Num 6|keypad7=Num 7|keypad8=Num 8|"
     "keypad9=Num 9|keypad0=Num 0|keypadPeriod=Num ."},
    {Key::leftCtrl, "key.", "leftCtrl|leftShift|leftAlt|leftSystem|rightCtrl|rightShift|rightAlt|rightSystem"},
    {MouseButton::left, "mouse.", "left=LMB|right=RMB|middle=MMB|back=Mouse 4|forward=Mouse 5|wheelUp|wheelDown"},
    {PadControl::a, "pad.",
     "a|b|x|y|select|start|leftStickClick=L3|rightStickClick=R3|leftShoulder=LB|rightShoulder=RB|dpadUp=D-pad Up|"
     "dpadDown=D-pad Down|dpadLeft=D-pad Left|dpadRight=D-pad Right|leftTrigger=LT|rightTrigger=RT|"
     "leftStickLeft=LS Left|leftStickRight=LS Right|leftStickDown=LS Down|leftStickUp=LS Up|"
     "rightStickLeft=RS Left|rightStickRight=RS Right|rightStickDown=RS Down|rightStickUp=RS Up"},
};

// "leftShift" -> "Left Shift"
std::string TitleCase(std::string_view name) {
    // The name must not be empty, since front() is read unchecked.
    std::string title(1, static_cast<char>(std::toupper(name.front())));
    for (char letter : name.substr(1)) {
        if (std::isupper(letter)) title += ' ';
        title += letter;
    }
    return title;
}

std::vector<ControlName> ListNames() {
    std::vector<ControlName> names;
    // The bindings are copies, so eating up the entries and counting the code leave the table as
    // it was.
    for (auto [control, prefix, entries] : kNameRuns) {
        for (; !entries.empty(); ++control.code) {
            const std::string_view entry = entries.substr(0, entries.find('|'));
            // The last entry has no '|' after it; the min keeps the cut from running past the end.
            entries.remove_prefix(std::min(entry.size() + 1, entries.size()));
            const std::string_view name = entry.substr(0, entry.find('='));
            // The name ends at the first '=', so "equals==" gives the caption "=". Without a '='
            // the name is the whole entry, and the caption is made from it.
            const std::string caption = name == entry ? TitleCase(name) : std::string(entry.substr(name.size() + 1));
            names.push_back({control, std::string(prefix).append(name), caption});
        }
    }
    return names;
}

// The list is built at the first call and not changed afterwards, so the returned pointers stay
// good. Each pair of template types has its own list: Name and Caption share one, Parse has
// another.
template <class Wanted, class Field>
const ControlName* FindName(const Wanted& wanted, Field ControlName::*field) {
    static const std::vector<ControlName> names = ListNames();
    for (const ControlName& entry : names) {
        if (entry.*field == wanted) return &entry;
    }
    return nullptr;
}

}  // namespace

std::optional<InputControl> InputControl::Parse(std::string_view name) {
    const ControlName* entry = FindName(name, &ControlName::name);
    return entry ? std::optional(entry->control) : std::nullopt;
}

std::string InputControl::Name() const {
    const ControlName* entry = FindName(*this, &ControlName::control);
    // A code without an entry, such as Key::none, gives an empty string.
    return entry ? entry->name : "";
}

std::string InputControl::Caption() const {
    const ControlName* entry = FindName(*this, &ControlName::control);
    return entry ? entry->caption : "";
}

}  // namespace gloam
