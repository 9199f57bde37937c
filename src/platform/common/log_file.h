// Keeps a program's own notes in a file, so that its terminal shows only what needs someone's attention.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <string>

#include "platform/common/log.h"

namespace gloam {

class LogFile {
public:
    // A long session writes a floor's notes again and again; past this the file begins again.
    static constexpr std::size_t kMostBytes = std::size_t{8} << 20;

    // Starts the file afresh, keeping the last one beside it with ".old" added. Every line goes to the file;
    // warnings and errors also go to the standard error stream, and so does everything when the file cannot be made.
    // A file that would grow past mostBytes is emptied and begins again with a line that says so, so that it keeps
    // the latest lines and the last run's file stays as it was.
    explicit LogFile(const std::string& path, std::size_t mostBytes = kMostBytes);
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;
    // Hands the log back to whatever had it before.
    ~LogFile();

    bool IsOpen() const { return file_ != nullptr; }

private:
    void Write(Log::Level level, std::string_view line);
    void BeginAgain();

    struct Closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::string path_;
    std::size_t mostBytes_;
    std::size_t written_ = 0;
    std::unique_ptr<std::FILE, Closer> file_;
    bool redirected_ = false;
    Log::Sink previous_;
};

}  // namespace gloam
