// The log. An error means a fault in the game or its content, and fails any test or playtest that meets it.
#pragma once

#include <functional>

#include "platform/common/format.h"

namespace gloam {

class Log {
public:
    enum class Level { Info, Warning, Error };
    using Sink = std::function<void(Level, std::string_view)>;

    template <class... Args>
    static void Info(std::string_view pattern, const Args&... args) {
        Write(Level::Info, pattern, {FormatArg(args)...});
    }
    template <class... Args>
    static void Warning(std::string_view pattern, const Args&... args) {
        Write(Level::Warning, pattern, {FormatArg(args)...});
    }
    template <class... Args>
    static void Error(std::string_view pattern, const Args&... args) {
        Write(Level::Error, pattern, {FormatArg(args)...});
    }

    // Sends all lines to the sink instead of the standard error stream, and returns the sink that it replaces.
    static Sink Redirect(Sink sink);
    static void Print(Level level, std::string_view line);

private:
    // Without arguments the pattern is the line itself.
    static void Write(Level level, std::string_view pattern, std::initializer_list<FormatArg> args);
};

}  // namespace gloam
