/*
 * A use clears the map's fog and opens the full map through the bar that Initialize looked up,
 * inactive ones included; without a bar, only the key binding is told.
 */
#include "game/world_objects/uo_table_map.h"

#include "game/actors/character.h"
#include "game/player/key_binding.h"
#include "game/player/ui_right_top_bar.h"
#include "game/world_objects/iuo.h"
#include "game/world_objects/object_helpers.h"

namespace gloam {

REFLECT(UO_TableMap, IUO) {}

void UO_TableMap::Initialize() {
    bar = Scene::FindComponent<UI_RightTopBar>(Inactive::Include);
}

void UO_TableMap::OnUse() {
    if (KeyBinding::Instance && target.As<Character>()) KeyBinding::Instance->ActivatePlayerOnly(PlayerIndexOf(target));
    if (!bar) return;
    bar->ClearMapFog();
    bar->ShowFullMap();
}

}  // namespace gloam
