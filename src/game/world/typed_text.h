// Text that appears letter by letter, in real time and without its lines moving.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Label;

// Types the first `letters` of the label's text and then shows all of it. `goOn` is asked after each letter, with its
// index, and cuts the typing short by answering false.
Routine TypeOut(Ref<Label> label, int letters, std::function<bool(int)> goOn);

}  // namespace gloam
