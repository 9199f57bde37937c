// The window in which a character talks.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class Character;
class NPC;

class DialogueSystem : public Component {
public:
    static inline Ref<DialogueSystem> Instance;

    bool show = false;
    Ref<NPC> target;

    // TODO(world): the window.
    void StartDialogue(Ref<NPC> /*speaker*/, Ref<Character> /*character*/) {}
    void CloseDialog() {}
    void CloseDialog(Ref<NPC> /*speaker*/) {}
};

}  // namespace gloam
