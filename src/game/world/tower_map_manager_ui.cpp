#include "game/world/tower_map_manager_ui.h"

#include "game/ui/menu_tools.h"
#include "game/world/tower_mod.h"
#include "platform/widgets/widgets.h"

namespace gloam {

REFLECT(TowerMapManagerUI, Component) {
    FIELDS(panel, modifiersList, startFloorList);
    METHODS(But_Show, But_StartGame);
}

void TowerMapManagerUI::But_Show() {
    // TODO(world): the queue, the modifiers, the settings and continue mode.
    menu::Open(panel);
}

}  // namespace gloam
