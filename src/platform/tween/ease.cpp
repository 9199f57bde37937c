/*
 * Maps a tween's time to its progress. Eased settles both ends itself, so the curves below it only
 * see times strictly between 0 and 1.
 */
#include "platform/tween/ease.h"

#include <cmath>
#include <numbers>

namespace gloam {
namespace {

constexpr float kHalfTurn = std::numbers::pi_v<float>;

float InBack(float time) {
    constexpr float kOvershoot = 1.70158f;  // dips by a tenth
    // Negative until time passes about 0.63: at 0.5 it gives 0.25 * (1.35 - 1.70), about -0.09.
    return time * time * ((kOvershoot + 1) * time - kOvershoot);
}

float OutElastic(float time) {
    constexpr float kPeriod = 0.3f;
    constexpr float kDamping = 10;
    return 1 - std::exp2(-kDamping * time) * std::cos(time * 2 * kHalfTurn / kPeriod);
}

// A fall and three bounces, each a quarter as high as the one before.
float OutBounce(float time) {
    constexpr float kTotalFalls = 2.75f;  // the whole motion, in durations of the first fall
    float sinceApex = time * kTotalFalls;
    float halfWidth = 1;
    // Each pass moves on to the next apex, one old and one new half width away. At time 0.5, 1.375
    // becomes -0.125 with half width 0.5, which gives 1 - (0.25 - 0.0156), about 0.77.
    while (sinceApex > halfWidth) {
        sinceApex -= 1.5f * halfWidth;
        halfWidth /= 2;
    }
    return 1 - (halfWidth * halfWidth - sinceApex * sinceApex);
}

}  // namespace

float Eased(Ease ease, float time) {
    if (time <= 0) return 0;
    // Needed for an exact end: OutElastic would give about 1.0005 here.
    if (time >= 1) return 1;
    const float left = 1 - time;
    switch (ease) {
        case Ease::linear: break;
        case Ease::inQuad: return time * time;
        case Ease::outQuad: return 1 - left * left;
        case Ease::inOutQuad: return time < left ? 2 * time * time : 1 - 2 * left * left;
        case Ease::outCubic: return 1 - left * left * left;
        case Ease::inOutSine: return (1 - std::cos(kHalfTurn * time)) / 2;
        case Ease::inBack: return InBack(time);
        case Ease::outBack: return 1 - InBack(left);
        case Ease::outElastic: return OutElastic(time);
        case Ease::outBounce: return OutBounce(time);
    }
    return time;
}

}  // namespace gloam
