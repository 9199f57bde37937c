// Keeps a program's own notes in a file, so that its terminal shows only what needs someone's attention.
#pragma once

#include <cstdio>
#include <memory>
#include <string>

#include "platform/common/log.h"

namespace gloam {

class LogFile {
public:
    // Starts the file afresh, keeping the last one beside it with ".old" added. Every line goes to the file;
    // warnings and errors also go to the standard error stream, and so does everything when the file cannot be made.
    explicit LogFile(const std::string& path);
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    // Hands the log back to whatever had it before.
    ~LogFile();

    bool IsOpen() const { return file_ != nullptr; }

private:
    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, Closer> file_;
    Log::Sink previous_;
};

}  // namespace gloam
