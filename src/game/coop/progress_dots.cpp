/*
 * Rewrites a label with a changing number of dots; the loop has no exit, so it must be ended from
 * outside.
 */
#include "game/coop/progress_dots.h"

#include "platform/widgets/label.h"

namespace gloam {

Routine RunProgressDots(Ref<Label> label, std::string text, float realSecondsPerStep) {
    constexpr int kFewest = 2, kMost = 4;
    for (int dots = 3;; dots = dots == kMost ? kFewest : dots + 1) {
        label->SetText(text + std::string(dots, '.'));
        co_await RealSeconds(realSecondsPerStep);
    }
}

}  // namespace gloam
