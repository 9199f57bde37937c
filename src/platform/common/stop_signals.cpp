/*
 * Installs a handler that records the first signal and its time in atomics, which the rest of the
 * program polls through Received or SleepUnlessStopped. The handler itself does no more than that,
 * unless a repeat of the same signal comes late enough to end the process.
 */
#include "platform/common/stop_signals.h"

#include <signal.h>
#include <time.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <thread>

namespace gloam::stop_signals {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGINT};
// A terminal's Ctrl-C reaches every process of the group, and a process that ends its children passes the signal on,
// so the same signal may come twice within moments and is then one request.
constexpr long long kForcingNanoseconds = 1'000'000'000;
constexpr auto kSleepSlice = std::chrono::milliseconds(20);

std::atomic<int> received{0};
std::atomic<long long> receivedAt{0};
// A handler can interrupt any instruction, so an atomic built on a lock could deadlock against the
// very thread it interrupted.
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<long long>::is_always_lock_free);

// Only what a signal handler may call.
long long MonotonicNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1'000'000'000LL + now.tv_nsec;
}

void Note(int signal) {
    // The interrupted code may be about to read errno, which the calls below can change.
    const int savedError = errno;
    int none = 0;
    if (received.compare_exchange_strong(none, signal)) {
        receivedAt = MonotonicNanoseconds();
    } else if (none == signal && MonotonicNanoseconds() - receivedAt >= kForcingNanoseconds) {
        struct sigaction plain {};
        plain.sa_handler = SIG_DFL;
        sigaction(signal, &plain, nullptr);
        // The signal is blocked while its handler runs, so the default action takes effect once
        // this returns.
        raise(signal);
    }
    errno = savedError;
}

}  // namespace

void Install() {
    static std::once_flag installed;
    std::call_once(installed, [] {
        for (const int signal : kSignals) {
            struct sigaction before {};
            if (sigaction(signal, nullptr, &before) != 0 || before.sa_handler == SIG_IGN) continue;
            struct sigaction noting {};
            noting.sa_handler = Note;
            noting.sa_flags = SA_RESTART;
            sigemptyset(&noting.sa_mask);
            sigaction(signal, &noting, nullptr);
        }
    });
}

int Received() {
    return received;
}

std::string_view Name(int signal) {
    return signal == SIGTERM ? "SIGTERM" : signal == SIGINT ? "SIGINT" : "a signal";
}

bool SleepUnlessStopped(std::chrono::duration<double> duration) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::duration_cast<Clock::duration>(duration);
    for (Clock::time_point now = Clock::now(); now < end && !Received(); now = Clock::now()) {
        // The signal may be handled on another thread and not wake this one, so the sleep goes in
        // slices with a check between them.
        std::this_thread::sleep_for(std::min<Clock::duration>(end - now, kSleepSlice));
    }
    return Received() != 0;
}

}  // namespace gloam::stop_signals
