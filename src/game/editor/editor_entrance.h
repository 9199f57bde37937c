// Beside the button that opens the map editor.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class EditorEntrance : public Component {
public:
    void OpenEditor() const;
};

}  // namespace gloam
