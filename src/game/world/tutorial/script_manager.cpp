/*
 * Registers ScriptManager for reflection, with EndOfTutorial callable by name.
 */
#include "game/world/tutorial/script_manager.h"

namespace gloam {

REFLECT(ScriptManager, Component) {
    METHODS(EndOfTutorial);
}

}  // namespace gloam
