// Named events with parameters. They go to analytics.log in the player's data folder, one JSON line each, and nowhere
// else.
#pragma once

#include <string_view>

#include "platform/reflect/node.h"

namespace gloam {

class Analytics {
public:
    static void Send(std::string_view event, std::initializer_list<std::pair<std::string_view, Node>> parameters);
};

}  // namespace gloam
