/*
 * Keeps the shared clocks behind Time. BeginFrame takes in a frame's length, then NextPhysicsStep
 * is to be called until it returns false, each true moving lastStep 0.02 s towards game time. Each
 * change raises the revision.
 */
#include "platform/common/time.h"

#include <algorithm>

namespace gloam {
namespace {

constexpr double kPreciseStep = 0.02;
// After a stall the game slows down instead of running a burst of steps that stalls it again.
constexpr double kLongestFrame = 0.25;
constexpr double kRoundingSlack = 1e-9;

}  // namespace

using time_detail::clocks;
using time_detail::revision;

void Time::SetScale(float scale) {
    clocks.scale = std::max(0.f, scale);
    ++revision;
}

float Time::StepFraction() {
    return std::clamp(static_cast<float>((clocks.game - clocks.lastStep) / kPreciseStep), 0.f, 0.9999f);
}

void Time::Reset() {
    clocks = {};
    ++revision;
}

void Time::BeginFrame(double realSeconds) {
    const double gameSeconds = std::min(realSeconds, kLongestFrame) * clocks.scale;
    clocks.real += realSeconds;
    clocks.game += gameSeconds;
    clocks.realDelta = static_cast<float>(realSeconds);
    clocks.gameDelta = static_cast<float>(gameSeconds);
    ++clocks.frame;
    ++revision;
}

bool Time::NextPhysicsStep() {
    // The slack makes up for rounding in the repeated sums. From zero, a 0.05 s frame gives steps
    // at 0.02 and 0.04.
    clocks.inStep = clocks.scale > 0 && clocks.lastStep + kPreciseStep <= clocks.game + kRoundingSlack;
    if (clocks.inStep) clocks.lastStep += kPreciseStep;
    ++revision;
    return clocks.inStep;
}

}  // namespace gloam
