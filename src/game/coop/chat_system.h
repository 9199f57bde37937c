// The chat of a co-op session.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class ChatSystem {
public:
    // TODO(coop): the chat window.
    static bool IsFocused() { return false; }
};

}  // namespace gloam
