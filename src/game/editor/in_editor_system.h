// The map editor. It exists only while a map is being edited.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class InEditor_System : public Component {
public:
    // TODO(editor): the editor.
    static inline Ref<InEditor_System> Instance;
};

}  // namespace gloam
