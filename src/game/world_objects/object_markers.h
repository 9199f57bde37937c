// Marks that templates carry. None has any behaviour.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class HelpTable : public Component {
public:
    std::string tutorialID;
    std::vector<std::string> randomTutorials;
};

class DEBUG_DrawTiles : public Component {};

class DamageToGhost : public Component {};

}  // namespace gloam
