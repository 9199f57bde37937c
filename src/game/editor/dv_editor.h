// The editor's log: each line goes to the game's log and to the console, if the editor's `DebugMessages` is on.
#pragma once

#include <string>

namespace gloam {

class DV_Editor {
public:
    static void Log(const std::string& message);
    static void LogWarning(const std::string& message);
};

}  // namespace gloam
