/*
 * Opens the crafting window for the player who used the forge, or nothing while no CraftingForgeUI
 * exists.
 */
#include "game/world_objects/uo_crafting_forge.h"

#include "game/economy/crafting_forge_ui.h"
#include "game/world_objects/object_helpers.h"
#include "game/world_objects/tended_service.h"

namespace gloam {

REFLECT(UO_CraftingForge, TendedService) {}

void UO_CraftingForge::OnUse() {
    const int player = PlayerIndexOf(FindUser());
    if (CraftingForgeUI::Instance) CraftingForgeUI::Instance->Show(player);
}

}  // namespace gloam
