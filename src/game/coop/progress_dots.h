// The dots that run after a text while something is awaited.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Label;

// Three dots at once, then four, two, three, four... for ever.
Routine RunProgressDots(Ref<Label> label, std::string text, float realSecondsPerStep);

}  // namespace gloam
