// Finds what a player could not read or reach on the screens that are showing.
#pragma once

#include <string>
#include <vector>

namespace gloam {

// One line for each label that does not fit its widget, and each label or control that is partly off the screen.
std::vector<std::string> OverflowReport();

}  // namespace gloam
