#include "platform/common/stop_signals.h"

#include <gmock/gmock.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

namespace gloam {
namespace {

using namespace std::chrono_literals;

// A process that notes the signals and then never reads the note, as one stuck in a wait would.
class StuckProcess {
public:
    StuckProcess() {
        int ends[2];
        if (pipe(ends) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(ends[0]);
            stop_signals::Install();
            char noted = 0;
            if (write(ends[1], &noted, 1) != 1) _exit(1);
            while (!stop_signals::Received()) std::this_thread::sleep_for(5ms);
            noted = static_cast<char>(stop_signals::Received());
            if (write(ends[1], &noted, 1) != 1) _exit(1);
            for (;;) pause();
        }
        close(ends[1]);
        pipe_ = ends[0];
    }
    StuckProcess(const StuckProcess&) = delete;
    ~StuckProcess() {
        if (pid_ > 0 && !ended_) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
        if (pipe_ >= 0) close(pipe_);
    }

    // The next byte that it writes: 0 once it has installed, then the signal that it noted.
    std::optional<int> Read() const {
        pollfd ready{.fd = pipe_, .events = POLLIN};
        char byte = 0;
        if (poll(&ready, 1, 5000) != 1 || read(pipe_, &byte, 1) != 1) return std::nullopt;
        return byte;
    }
    void Signal(int signal) const { kill(pid_, signal); }
    // The signal that ended it within the time, or 0 while it lives.
    int AwaitEnd(std::chrono::milliseconds patience) {
        for (const auto deadline = std::chrono::steady_clock::now() + patience;;) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                ended_ = true;
                return WIFSIGNALED(status) ? WTERMSIG(status) : -1;
            }
            if (std::chrono::steady_clock::now() > deadline) return 0;
            std::this_thread::sleep_for(10ms);
        }
    }

private:
    pid_t pid_ = -1;
    int pipe_ = -1;
    bool ended_ = false;
};

// The first signal is only noted, and so is the same one again at once, as a terminal's Ctrl-C and a parent that
// passes it on send it; once more a second later, it ends the process that never read the note.
TEST(StopSignalsTest, TheSameSignalAgainLaterEndsAStuckProcess) {
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        StuckProcess stuck;
        ASSERT_EQ(stuck.Read(), 0);
        stuck.Signal(signal);
        EXPECT_EQ(stuck.Read(), signal);
        stuck.Signal(signal);
        EXPECT_EQ(stuck.AwaitEnd(500ms), 0);
        std::this_thread::sleep_for(600ms);
        stuck.Signal(signal);
        EXPECT_EQ(stuck.AwaitEnd(5000ms), signal);
    }
}

}  // namespace
}  // namespace gloam
