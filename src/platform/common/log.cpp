/*
 * Formats a message, then hands it under one lock to the redirected sink, or to the standard error
 * stream while no sink is set. The lock is recursive, so a sink that logs from inside its own call
 * doesn't deadlock.
 */
#include "platform/common/log.h"

#include <fmt/core.h>

#include <mutex>

namespace gloam {
namespace {

// Workers of the platform and of the bake log too.
std::recursive_mutex sinkMutex;
Log::Sink currentSink;

}  // namespace

Log::Sink Log::Redirect(Sink sink) {
    const std::lock_guard lock(sinkMutex);
    return std::exchange(currentSink, std::move(sink));
}

void Log::Print(Level level, std::string_view line) {
    constexpr std::string_view kPrefixes[] = {"", "warning: ", "error: "};
    const std::string text = fmt::format("{}{}\n", kPrefixes[static_cast<int>(level)], line);
    std::fwrite(text.data(), 1, text.size(), stderr);
}

void Log::Write(Level level, std::string_view pattern, std::initializer_list<FormatArg> args) {
    // Skipping the formatter here lets text with braces in it through unchanged.
    const std::string line = args.size() == 0 ? std::string(pattern) : FormatList(pattern, args);
    const std::lock_guard lock(sinkMutex);
    if (currentSink) {
        currentSink(level, line);
    } else {
        Print(level, line);
    }
}

}  // namespace gloam
