/*
 * Keeps the commands that register at startup in one static map, created at first use.
 */
#include "bake/commands.h"

namespace gloam {
namespace {

std::map<std::string_view, RegisteredBakeCommand>& Registry() {
    static std::map<std::string_view, RegisteredBakeCommand> commands;
    return commands;
}

}  // namespace

bool RegisterBakeCommand(std::string_view name, std::string_view usage, BakeCommand run) {
    // A name that is taken keeps its first command, and the result is false.
    return Registry().emplace(name, RegisteredBakeCommand{usage, run}).second;
}

const std::map<std::string_view, RegisteredBakeCommand>& BakeCommands() {
    return Registry();
}

}  // namespace gloam
