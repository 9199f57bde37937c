#include "game/world/typed_text.h"

#include "platform/widgets/label.h"

namespace gloam {

Routine TypeOut(Ref<Label> label, int letters, std::function<bool(int)> goOn) {
    constexpr float kLetterSeconds = 0.02f;
    // Counted from the start, so that the pace does not depend on the frame rate.
    const float start = Time::RealNow();
    for (int letter = 0; letter < letters; ++letter) {
        label->visibleCharacters = letter;
        while (Time::RealNow() < start + (letter + 1) * kLetterSeconds) co_await NextFrame();
        if (!goOn(letter)) break;
    }
    label->visibleCharacters = Label::kAllCharacters;
}

}  // namespace gloam
