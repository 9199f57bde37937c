#include "support/peer_test.h"

#include <signal.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>

#include "platform/replication/udp_socket.h"

namespace gloam {
namespace {

constexpr int kNoteCount = 32;
constexpr size_t kNoteBytes = kNoteCount * sizeof(std::atomic<uint64_t>);

}  // namespace

PeerTest::PeerTest()
    : notes_(static_cast<std::atomic<uint64_t>*>(
          mmap(nullptr, kNoteBytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0))) {}

PeerTest::~PeerTest() {
    while (!peers_.empty()) Kill(peers_.back());
    munmap(notes_, kNoteBytes);
}

std::atomic<uint64_t>& PeerTest::Note(int index) {
    if (index < 0 || index >= kNoteCount) throw std::out_of_range("No such note");
    return notes_[index];
}

pid_t PeerTest::Fork(const std::function<void()>& play) {
    std::fflush(nullptr);
    const pid_t peer = fork();
    if (peer < 0) throw std::runtime_error("Cannot fork a peer");
    if (peer > 0) return peers_.emplace_back(peer);

    prctl(PR_SET_PDEATHSIG, SIGKILL);
    try {
        play();
    } catch (const std::exception& failure) {
        ADD_FAILURE() << failure.what();
    }
    EXPECT_EQ(TakeErrors(), std::vector<std::string>());
    std::fflush(nullptr);
    _exit(HasFailure());  // the data folder is the parent's to remove
}

void PeerTest::Kill(pid_t peer) {
    if (!RemoveFirst(peers_, peer)) return;
    kill(peer, SIGKILL);
    waitpid(peer, nullptr, 0);
}

void PeerTest::AwaitPeers() {
    const auto hasEnded = [](pid_t peer) {
        int status = 0;
        if (waitpid(peer, &status, WNOHANG) != peer) return false;
        EXPECT_EQ(status, 0) << "another peer failed";
        return true;
    };
    EXPECT_TRUE(Await([&] {
        std::erase_if(peers_, hasEnded);
        return peers_.empty();
    }));
}

bool PeerTest::Await(const std::function<bool()>& condition, double realSeconds) {
    const double deadline = NetNow() + realSeconds;
    while (!condition()) {
        const double frameStart = NetNow();
        if (frameStart > deadline) return false;
        RunFrames();
        std::this_thread::sleep_for(std::chrono::duration<double>(frameStart + App::kSimulatedFrame - NetNow()));
    }
    return true;
}

void PeerTest::Idle(double realSeconds) {
    Await([] { return false; }, realSeconds);
}

}  // namespace gloam
