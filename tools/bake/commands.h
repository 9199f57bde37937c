// The further jobs of the bake program, by name.
#pragma once

#include <map>

#include "bake/baker.h"

namespace gloam {

struct RegisteredBakeCommand {
    std::string_view usage;
    BakeCommand run;
};

const std::map<std::string_view, RegisteredBakeCommand>& BakeCommands();

}  // namespace gloam
