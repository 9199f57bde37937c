// Whole files and folders. Failures throw FileError, whose text names the path and the reason.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/common/bytes.h"

namespace gloam {

struct FileError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

namespace files {

bool Exists(const std::string& path);
Bytes Read(const std::string& path);
std::string ReadText(const std::string& path);
// Makes the folder, writes beside the target, syncs and renames: a crash leaves the old file or the new one.
void Write(const std::string& path, ByteSpan bytes);
void WriteText(const std::string& path, std::string_view text);
// A missing file is no error.
void Remove(const std::string& path);
void MakeFolder(const std::string& path);
// The names of the files in a folder, sorted; none for a missing folder.
std::vector<std::string> List(const std::string& folder);

// The folder of the running program.
std::string ProgramFolder();
// Where this user's applications keep their data.
std::string UserDataFolder();

// A new, empty folder that is removed with everything in it.
class TemporaryFolder {
public:
    TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    ~TemporaryFolder();

    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

}  // namespace files
}  // namespace gloam
