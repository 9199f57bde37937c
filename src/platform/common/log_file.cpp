#include "platform/common/log_file.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace gloam {

LogFile::LogFile(const std::string& path) {
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ignored);
    std::filesystem::rename(path, path + ".old", ignored);
    file_.reset(std::fopen(path.c_str(), "w"));
    if (!file_) {
        Log::Warning("The log cannot be kept in {0}: {1}", path, std::strerror(errno));
        return;
    }
    previous_ = Log::Redirect([file = file_.get()](Log::Level level, std::string_view line) {
        constexpr std::string_view kPrefixes[] = {"", "warning: ", "error: "};
        const std::string_view prefix = kPrefixes[static_cast<int>(level)];
        std::fwrite(prefix.data(), 1, prefix.size(), file);
        std::fwrite(line.data(), 1, line.size(), file);
        std::fputc('\n', file);
        // A crash that follows should find the lines before it in the file.
        std::fflush(file);
        if (level != Log::Level::Info) Log::Print(level, line);
    });
}

LogFile::~LogFile() {
    if (file_) Log::Redirect(std::move(previous_));
}

}  // namespace gloam
