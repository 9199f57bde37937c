/*
 * Spawns a program as the leader of its own process group and polls for its end, or for a text in
 * a file. A pid_ of zero means that nothing was started, and the methods check for it before they
 * signal or wait. Once AwaitEnd has reaped the child, status_ holds its wait status, which also
 * keeps the destructor from waiting a second time.
 */
#include "support/child_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "platform/common/files.h"

extern char** environ;

namespace gloam {
namespace {

constexpr auto kPoll = std::chrono::milliseconds(20);

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command, const std::string& output) {
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Opened before the next action copies it to the error output, so both streams share one file
    // offset and do not overwrite each other.
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // The group id in the attributes stays at its default of zero, which makes the child's own pid
    // the group's id. That is what lets -pid_ address the whole group.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
    if (posix_spawnp(&pid_, argv[0], &actions, &attributes, argv.data(), environ) != 0) pid_ = 0;
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
}

ChildProcess::~ChildProcess() {
    if (pid_ <= 0) return;
    // Sent even if the program itself has ended, as processes that it started may still be in the
    // group.
    kill(-pid_, SIGKILL);
    if (!status_) waitpid(pid_, nullptr, 0);
}

// Reaches the program alone, not the rest of its group.
void ChildProcess::Signal(int signal) const {
    if (pid_ > 0) kill(pid_, signal);
}

// Gives the raw status, to be read with WIFEXITED and its kin. A stored status is returned at
// once, and with no patience the child is not even looked at.
std::optional<int> ChildProcess::AwaitEnd(std::chrono::steady_clock::duration patience) {
    for (const auto deadline = std::chrono::steady_clock::now() + patience;
         pid_ > 0 && !status_ && std::chrono::steady_clock::now() < deadline;) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = status;
        } else {
            std::this_thread::sleep_for(kPoll);
        }
    }
    return status_;
}

bool ChildProcess::GroupLives() const {
    // Signal 0 delivers nothing and only asks whether the group exists. A child that has ended but
    // was not yet reaped still counts, so call AwaitEnd first.
    return pid_ > 0 && kill(-pid_, 0) == 0;
}

bool AwaitText(const std::string& file, const std::string& text, std::chrono::steady_clock::duration patience) {
    for (const auto deadline = std::chrono::steady_clock::now() + patience;
         std::chrono::steady_clock::now() < deadline;) {
        // Reads the whole file anew each time, so a text that arrives in several writes is found,
        // and a file not yet created is waited for.
        if (files::Exists(file) && files::ReadText(file).find(text) != std::string::npos) return true;
        std::this_thread::sleep_for(kPoll);
    }
    return false;
}

}  // namespace gloam
