// Scalar arithmetic of the game: 32-bit floats, angles in degrees, halves rounded to even.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace gloam {

inline constexpr float kPi = 3.14159265f;
inline constexpr float kDegToRad = kPi / 180;
inline constexpr float kRadToDeg = 180 / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

// Unlike std::clamp it is defined for crossed bounds: the lower one is tested first.
template <class T>
constexpr T Clamp(T value, std::type_identity_t<T> low, std::type_identity_t<T> high) {
    return value < low ? low : value > high ? high : value;
}
constexpr float Clamp01(float value) {
    return Clamp(value, 0, 1);
}

// `t` is clamped to [0, 1].
constexpr float Lerp(float from, float to, float t) {
    return from + (to - from) * Clamp01(t);
}
constexpr float LerpUnclamped(float from, float to, float t) {
    return from + (to - from) * t;
}
constexpr float InverseLerp(float from, float to, float value) {
    return from == to ? 0 : Clamp01((value - from) / (to - from));
}

// Zero counts as positive.
constexpr float Sign(float value) {
    return value >= 0 ? 1.f : -1.f;
}

// Conversions to int are defined for every float: NaN gives 0 and the rest saturates.
int TruncateToInt(float value);
int RoundToInt(float value);
int FloorToInt(float value);
int CeilToInt(float value);
float Round(float value);

bool Approximately(float a, float b);
float MoveTowards(float current, float target, float maxStep);
float SmoothStep(float from, float to, float t);
// A critically damped spring; `velocity` carries its state from call to call.
float SmoothDamp(float current, float target, float& velocity, float smoothSeconds, float deltaSeconds);
// Wraps into [0, length).
inline float Repeat(float value, float length) {
    // Most values are in range already: then the quotient's floor is 0, and the rest is the value itself.
    if (value > 0 && value < length && length < kInfinity && value / length < 1) return value;
    const float wrapped = value - std::floor(value / length) * length;
    return wrapped >= 0 && wrapped < length ? wrapped : 0;
}
float PingPong(float value, float length);
// Smooth noise in [0, 1].
float Noise(float x, float y);

// The shortest turn from one angle to another, in (-180, 180].
inline float DeltaAngle(float from, float to) {
    const float delta = Repeat(to - from, 360);
    return delta > 180 ? delta - 360 : delta;
}
float LerpAngle(float from, float to, float t);
float MoveTowardsAngle(float current, float target, float maxStep);

}  // namespace gloam
