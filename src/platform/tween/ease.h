// Easing curves: how a tween's progress follows its time.
#pragma once

namespace gloam {

enum class Ease { linear, inQuad, outQuad, inOutQuad, outCubic, inOutSine, inBack, outBack, outElastic, outBounce };

// 0 at time 0 and 1 at time 1; the back and elastic curves overshoot in between.
float Eased(Ease ease, float time);

}  // namespace gloam
