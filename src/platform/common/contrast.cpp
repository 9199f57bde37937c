/*
 * Weighs each colour's linearised channels into one luminance and compares the two; alpha plays no
 * part.
 */
#include "platform/common/contrast.h"

#include <algorithm>
#include <cmath>

namespace gloam {

float ContrastRatio(Color a, Color b) {
    const auto luminance = [](Color c) {
        const auto linear = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
        return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
    };
    const float first = luminance(a), second = luminance(b);
    // The lighter goes on top, so the arguments may be swapped; white and black give 1.05 / 0.05.
    return (std::max(first, second) + 0.05f) / (std::min(first, second) + 0.05f);
}

}  // namespace gloam
