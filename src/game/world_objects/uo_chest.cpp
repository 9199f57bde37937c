/*
 * Admits only a Character as user, and opens the screen of the chest named by chestCustomID for
 * that user's player index.
 */
#include "game/world_objects/uo_chest.h"

#include "game/actors/character.h"
#include "game/actors/creature.h"
#include "game/core/game_manager.h"
#include "game/world_objects/iuo.h"
#include "game/world_objects/object_helpers.h"

namespace gloam {

REFLECT(UO_Chest, IUO) {
    FIELDS(chestCustomID);
}

bool UO_Chest::Condition(Ref<Creature> t) {
    // The cast gives an empty reference for other creatures, which turns them away.
    return static_cast<bool>(t.As<Character>());
}

void UO_Chest::OnUse() {
    const int player = PlayerIndexOf(FindUser());
    GameManager::Instance->ShowGoldAndGems(true);
    GameManager::Instance->ShowChestScreen(chestCustomID, player);
}

}  // namespace gloam
