// The fixture of tests with several peers. One process is one peer, so the others are forked from the test's own;
// they meet on a loopback port of their own and run their frames in real time.
#pragma once

#include <sys/types.h>

#include <atomic>

#include "support/world_test.h"

namespace gloam {

class PeerTest : public WorldTest {
public:
    // Runs `play` in a new process, whose failures and logged errors fail the test. Fork before starting the network.
    pid_t Fork(const std::function<void()>& play);
    // Ends a peer without warning, as a pulled cable would.
    void Kill(pid_t peer);
    // Keeps running frames until all other peers have ended.
    void AwaitPeers();

    // Tells whether the condition came true in time.
    bool Await(const std::function<bool()>& condition, double realSeconds = 30);
    void Idle(double realSeconds);

    // Numbers that all the processes share, to keep in step and compare notes outside the network under test.
    std::atomic<uint64_t>& Note(int index);
    bool AwaitNote(int index) {
        return Await([&] { return Note(index) != 0; });
    }

protected:
    PeerTest();
    ~PeerTest() override;

private:
    std::atomic<uint64_t>* notes_;
    std::vector<pid_t> peers_;
};

}  // namespace gloam
