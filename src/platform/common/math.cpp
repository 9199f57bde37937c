/*
 * Implements conversions to int, easing from frame to frame, and gradient noise. The conversions
 * all end in TruncateToInt, and the angle functions step along the turn that DeltaAngle gives.
 */
#include "platform/common/math.h"

#include <cstdint>

namespace gloam {
namespace {

// The slope of the noise along a pseudo-random direction that belongs to one lattice point.
float LatticeSlope(int x, int y, float dx, float dy) {
    std::uint32_t hash = static_cast<std::uint32_t>(x) * 0x9E3779B1u ^ static_cast<std::uint32_t>(y) * 0x85EBCA77u;
    hash = (hash ^ hash >> 15) * 0x2C1B3C6Du;
    const float angle = static_cast<float>(hash >> 16) / 65536 * 2 * kPi;
    return std::cos(angle) * dx + std::sin(angle) * dy;
}

}  // namespace

int TruncateToInt(float value) {
    // This is 2^31, which a float holds exactly, while the largest int is not representable as
    // one. Casting a float outside int's range is undefined, hence the tests before the cast;
    // -2^31 itself still fits.
    constexpr float kLimit = 2147483648.f;
    if (std::isnan(value)) return 0;
    if (value >= kLimit) return std::numeric_limits<int>::max();
    return static_cast<int>(std::max(value, -kLimit));
}

int RoundToInt(float value) {
    return TruncateToInt(Round(value));
}

int FloorToInt(float value) {
    return TruncateToInt(std::floor(value));
}

int CeilToInt(float value) {
    return TruncateToInt(std::ceil(value));
}

float Round(float value) {
    return std::nearbyint(value);
}

bool Approximately(float a, float b) {
    // The tolerance is relative, so nothing but zero itself, or nearly the smallest float there
    // is, can match zero.
    return std::abs(b - a) <= 1e-6f * std::max(std::abs(a), std::abs(b));
}

float MoveTowards(float current, float target, float maxStep) {
    return std::abs(target - current) <= maxStep ? target : current + Sign(target - current) * maxStep;
}

float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    return LerpUnclamped(from, to, t * t * (3 - 2 * t));
}

// Solves the spring exactly for the step instead of adding up small moves. From 0 to 10 at rest,
// with 0.5 smoothing seconds and a 0.25 step, frequency is 4, decay 0.368 and drift -10: the
// result is about 2.64 and velocity 14.7.
float SmoothDamp(float current, float target, float& velocity, float smoothSeconds, float deltaSeconds) {
    const float frequency = 2 / std::max(smoothSeconds, 0.0001f);
    const float decay = std::exp(-frequency * deltaSeconds);
    const float offset = current - target;
    const float drift = (velocity + frequency * offset) * deltaSeconds;
    const float nextOffset = (offset + drift) * decay;
    // The offset changed sign, so the step passed the target: stop there rather than swing back.
    if (offset * nextOffset < 0) {
        velocity = 0;
        return target;
    }
    velocity = (velocity - frequency * drift) * decay;
    return target + nextOffset;
}

float PingPong(float value, float length) {
    // For value 5 and length 3, Repeat gives 5, which lies 2 from the middle of the period, so the
    // result is 1.
    return length - std::abs(Repeat(value, 2 * length) - length);
}

float Noise(float x, float y) {
    const int column = FloorToInt(x);
    const int row = FloorToInt(y);
    const float dx = x - std::floor(x);
    const float dy = y - std::floor(y);
    const auto alongRow = [&](int up) {
        return SmoothStep(LatticeSlope(column, row + up, dx, dy - up),
                          LatticeSlope(column + 1, row + up, dx - 1, dy - up), dx);
    };
    // Slopes are zero at their own lattice point, so whole-number coordinates give exactly 0.5.
    return Clamp01(0.5f + 0.7f * SmoothStep(alongRow(0), alongRow(1), dy));
}

// From 350 to 10 the turn is +20, so halfway is 360: the result isn't wrapped.
float LerpAngle(float from, float to, float t) {
    return from + DeltaAngle(from, to) * Clamp01(t);
}

float MoveTowardsAngle(float current, float target, float maxStep) {
    const float delta = DeltaAngle(current, target);
    return std::abs(delta) <= maxStep ? target : current + Sign(delta) * maxStep;
}

}  // namespace gloam
