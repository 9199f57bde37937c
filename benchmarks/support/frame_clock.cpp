/*
 * Times each frame from a BeginFrame hook to an EndFrame hook, on the monotonic clock and on the
 * calling thread's processor clock, and adds the result to FrameClock's static totals and maxima.
 * The two hooks share only the start times below.
 */
#include "support/frame_clock.h"

#include <time.h>

#include <limits>

#include "platform/scene/system.h"

namespace gloam {
namespace {

double Now(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

// Overwritten at each frame's start, so one frame must end before the next begins.
double startedAt = 0;
double startedOnProcessorAt = 0;

struct FrameClockStart : System {
    void BeginFrame() override {
        startedAt = Now(CLOCK_MONOTONIC);
        startedOnProcessorAt = Now(CLOCK_THREAD_CPUTIME_ID);
    }
};

struct FrameClockStop : System {
    void EndFrame() override {
        const double seconds = Now(CLOCK_MONOTONIC) - startedAt;
        const double processorSeconds = Now(CLOCK_THREAD_CPUTIME_ID) - startedOnProcessorAt;
        ++FrameClock::frames;
        FrameClock::seconds += seconds;
        FrameClock::processorSeconds += processorSeconds;
        FrameClock::longestSeconds = std::max(FrameClock::longestSeconds, seconds);
        FrameClock::longestProcessorSeconds = std::max(FrameClock::longestProcessorSeconds, processorSeconds);
    }
};

}  // namespace

// The extreme order values are there to put the other systems' work between the two readings.
REGISTER_SYSTEM(FrameClockStart, std::numeric_limits<int>::min());
REGISTER_SYSTEM(FrameClockStop, std::numeric_limits<int>::max());

void FrameClock::Reset() {
    frames = 0;
    seconds = longestSeconds = processorSeconds = longestProcessorSeconds = 0;
}

}  // namespace gloam
