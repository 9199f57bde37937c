// A program that a test starts, in a process group of its own with everything that it prints in one file, for tests
// that signal a real process and watch it end. Whatever of its group is still there when this object ends is killed.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace gloam {

class ChildProcess {
public:
    // The first word is looked for on the path, as a shell would.
    ChildProcess(const std::vector<std::string>& command, const std::string& output);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    bool Started() const { return pid_ > 0; }
    void Signal(int signal) const;
    // Its wait status, once it has ended within the time.
    std::optional<int> AwaitEnd(std::chrono::steady_clock::duration patience);
    // Whether any process of its group, such as one that it started, is still there.
    bool GroupLives() const;

private:
    pid_t pid_ = 0;
    std::optional<int> status_;
};

// Whether the file comes to hold the text within the time.
bool AwaitText(const std::string& file, const std::string& text, std::chrono::steady_clock::duration patience);

}  // namespace gloam
