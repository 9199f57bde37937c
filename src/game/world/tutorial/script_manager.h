// The base of scene scripts that teach. The message box tells its script when the last page has been turned.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class ScriptManager : public Component {
public:
    virtual void EndOfTutorial() {}
};

}  // namespace gloam
