/*
 * Wraps POSIX calls and std::filesystem so that most failures become a FileError with the path and
 * the system's reason. Write prepares a draft beside the target and moves it into place once its
 * bytes are synced; reads collect chunks until the end of the file. Descriptors and drafts are
 * released by scope guards, also when Fail throws.
 */
#include "platform/common/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/common/format.h"
#include "platform/common/scope_exit.h"

namespace gloam::files {
namespace {

namespace fs = std::filesystem;

// The default error reads errno at the call, so nothing that may change errno can stand between
// the failed call and this one.
[[noreturn]] void Fail(std::string_view verb, const std::string& path,
                       std::error_code error = {errno, std::generic_category()}) {
    throw FileError(Format("Cannot {0} {1}: {2}", verb, path, error.message()));
}

bool WriteAll(int file, ByteSpan bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(file, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        // A write may take part of the bytes: if 60 of 100 are taken, the loop goes on with 40. An
        // interrupted call returns -1, which counts as 0 here and is tried again.
        bytes = bytes.subspan(std::max<ssize_t>(written, 0));
    }
    return true;
}

// Makes a rename in the folder durable. Some file systems cannot, and the file is complete either way.
void SyncFolder(const std::string& folder) {
    const int handle = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0) return;
    fsync(handle);
    close(handle);
}

}  // namespace

bool Exists(const std::string& path) {
    std::error_code ignored;
    // With an error code the check does not throw; a path that cannot be examined counts as
    // missing.
    return fs::exists(path, ignored);
}

Bytes Read(const std::string& path) {
    const int file = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (file < 0) Fail("read", path);
    const ScopeExit closer([file] { close(file); });
    Bytes bytes;
    std::uint8_t chunk[1 << 16];
    // Zero means the end of the file. A failure is -1, which enters the loop, where an
    // interruption adds nothing and anything else throws.
    while (const ssize_t size = read(file, chunk, sizeof chunk)) {
        if (size < 0 && errno != EINTR) Fail("read", path);
        bytes.insert(bytes.end(), chunk, chunk + std::max<ssize_t>(size, 0));
    }
    return bytes;
}

std::string ReadText(const std::string& path) {
    return std::string(AsText(Read(path)));
}

void Write(const std::string& path, ByteSpan bytes) {
    // Made absolute first, so that a bare name such as "a.txt" has the current folder as its
    // parent rather than an empty path.
    const std::string folder = fs::absolute(path).parent_path();
    MakeFolder(folder);
    // The thread's id keeps two threads that write one path out of each other's draft. Being in
    // the target's folder, the draft can be renamed without crossing file systems.
    const std::string draft = Format("{0}.{1}.tmp", path, gettid());
    const int file = open(draft.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (file < 0) Fail("write", path);
    // After a successful rename the draft's name is gone and unlink finds nothing; after a failure
    // it removes what was written.
    const ScopeExit tidy([&] {
        close(file);
        unlink(draft.c_str());
    });
    // The order matters: the bytes must be on disk before the rename shows them under the target's
    // name.
    if (!WriteAll(file, bytes) || fsync(file) != 0 || rename(draft.c_str(), path.c_str()) != 0) Fail("write", path);
    SyncFolder(folder);
}

void WriteText(const std::string& path, std::string_view text) {
    Write(path, AsBytes(text));
}

void Remove(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
    // std::filesystem reports through its own error code, so that is passed on in place of errno.
    if (error) Fail("remove", path, error);
}

void MakeFolder(const std::string& path) {
    std::error_code error;
    fs::create_directories(path, error);
    if (error) Fail("make the folder", path, error);
}

std::vector<std::string> List(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ignored;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ignored)) {
        if (entry.is_regular_file(ignored)) names.push_back(entry.path().filename());
    }
    // A directory is listed in no particular order.
    std::ranges::sort(names);
    return names;
}

std::string ProgramFolder() {
    return fs::read_symlink("/proc/self/exe").parent_path();
}

std::string UserDataFolder() {
    // A relative path in the variable is passed over. Without HOME the result lies under the
    // current folder.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data == '/') return data;
    const char* home = std::getenv("HOME");
    return Format("{0}/.local/share", home ? home : ".");
}

// mkdtemp replaces the six X in place, so the member itself holds the pattern and then the real
// name.
TemporaryFolder::TemporaryFolder() : path_(fs::temp_directory_path() / "gloam-XXXXXX") {
    if (!mkdtemp(path_.data())) Fail("make the folder", path_);
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

}  // namespace gloam::files
