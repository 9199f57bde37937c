/*
 * Takes over the log's sink for the life of the object and counts the bytes it writes, so that it
 * can empty the file before a line would pass the limit. The destructor puts the earlier sink back
 * before the members close the file, so objects that overlap must end in reverse order.
 */
#include "platform/common/log_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace gloam {
namespace {

constexpr std::string_view kPrefixes[] = {"", "warning: ", "error: "};

}  // namespace

LogFile::LogFile(const std::string& path, std::size_t mostBytes) : path_(path), mostBytes_(mostBytes) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::filesystem::rename(path, path + ".old", ignored);
    file_.reset(std::fopen(path.c_str(), "w"));
    if (!file_) {
        Log::Warning("The log cannot be kept in {0}: {1}", path, std::strerror(errno));
        return;
    }
    previous_ = Log::Redirect([this](Log::Level level, std::string_view line) { Write(level, line); });
    // A flag of its own, because an empty `previous_` is also a valid sink to restore: it means
    // the terminal.
    redirected_ = true;
}

LogFile::~LogFile() {
    if (redirected_) Log::Redirect(std::move(previous_));
}

// Runs under the log's lock.
void LogFile::Write(Log::Level level, std::string_view line) {
    if (level != Log::Level::Info) Log::Print(level, line);
    const std::string_view prefix = kPrefixes[static_cast<int>(level)];
    const std::size_t size = prefix.size() + line.size() + 1;
    // With a limit of 100 and 90 bytes written, an Info line of 10 characters needs 11, so the
    // file restarts; the note takes 50 and the line brings the count to 61.
    if (written_ + size > mostBytes_) BeginAgain();
    // Without a file, or for a line longer than the whole file, the terminal keeps it.
    if (!file_ || written_ + size > mostBytes_) {
        if (level == Log::Level::Info) Log::Print(level, line);
        return;
    }
    std::fwrite(prefix.data(), 1, prefix.size(), file_.get());
    std::fwrite(line.data(), 1, line.size(), file_.get());
    std::fputc('\n', file_.get());
    written_ += size;
    // A crash that follows should find the lines before it in the file.
    std::fflush(file_.get());
}

void LogFile::BeginAgain() {
    if (!file_) return;
    // freopen closes the old stream even when it fails, so ownership is given up first; otherwise
    // the stream would be closed twice.
    file_.reset(std::freopen(path_.c_str(), "w", file_.release()));
    written_ = 0;
    if (!file_) return;
    const std::string note = Format("The log grew past {0} bytes and began again here.\n", mostBytes_);
    if (note.size() > mostBytes_) return;
    std::fputs(note.c_str(), file_.get());
    written_ = note.size();
}

}  // namespace gloam
