#include "platform/common/time.h"

#include <algorithm>

namespace gloam {
namespace {

constexpr double kPreciseStep = 0.02;
// After a stall the game slows down instead of running a burst of steps that stalls it again.
constexpr double kLongestFrame = 0.25;
constexpr double kRoundingSlack = 1e-9;

struct Clocks {
    double real = 0;
    double game = 0;
    double lastStep = 0;
    float realDelta = 0;
    float gameDelta = 0;
    float scale = 1;
    int frame = 0;
    bool inStep = false;
} clocks;
std::uint64_t revision = 0;  // never reset, so that nothing worked out before a reset matches after it

}  // namespace

float Time::Delta() {
    return clocks.inStep ? kStep : clocks.gameDelta;
}

float Time::RealDelta() {
    return clocks.realDelta;
}

float Time::Now() {
    return static_cast<float>(PreciseNow());
}

float Time::RealNow() {
    return static_cast<float>(clocks.real);
}

double Time::PreciseNow() {
    return clocks.inStep ? clocks.lastStep : clocks.game;
}

double Time::PreciseRealNow() {
    return clocks.real;
}

int Time::FrameCount() {
    return clocks.frame;
}

float Time::Scale() {
    return clocks.scale;
}

void Time::SetScale(float scale) {
    clocks.scale = std::max(0.f, scale);
    ++revision;
}

bool Time::InPhysicsStep() {
    return clocks.inStep;
}

std::uint64_t Time::Revision() {
    return revision;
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
    clocks.inStep = clocks.scale > 0 && clocks.lastStep + kPreciseStep <= clocks.game + kRoundingSlack;
    if (clocks.inStep) clocks.lastStep += kPreciseStep;
    ++revision;
    return clocks.inStep;
}

}  // namespace gloam
