#include "game/economy/crafting_forge_ui.h"

namespace gloam {

REFLECT(CraftingForgeUI, Component) {
    FIELDS(UI);
}

}  // namespace gloam
