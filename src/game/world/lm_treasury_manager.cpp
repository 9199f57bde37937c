/*
 * Shows the floor's name shortly after the scene starts, and offers handlers that unlock either of
 * two doors. CheckOtherDoors counts the treasury in the statistics, but only once neither door
 * needs a key.
 */
#include "game/world/lm_treasury_manager.h"

#include "game/core/character_statistic_database.h"
#include "game/core/game_manager.h"
#include "game/world_objects/uo_door.h"

namespace gloam {
namespace {

constexpr float kGreetingDelay = 1;

// A door that is not set counts as unlocked, so a treasury with a single door can still be
// counted.
bool IsLocked(Ref<UO_Door> door) {
    return door && door->needKey;
}

}  // namespace

REFLECT(LM_TreasuryManager, Component) {
    FIELDS(doorLeft, doorRight);
    METHODS(OpenDoorLeft, OpenDoorRight, CheckOtherDoors);
}

Routine LM_TreasuryManager::Greet() {
    co_await Seconds(kGreetingDelay);
    GameManager& game = *GameManager::Instance;
    game.ShowMessage(game.GetCurrentFloorName(), game.ShowLevelClearedSound);
}

void LM_TreasuryManager::OpenDoorLeft() {
    if (doorLeft) doorLeft->ChangeNeedKeyState(false);
}

void LM_TreasuryManager::OpenDoorRight() {
    if (doorRight) doorRight->ChangeNeedKeyState(false);
}

void LM_TreasuryManager::CheckOtherDoors() {
    if (IsLocked(doorLeft) || IsLocked(doorRight)) return;
    CharacterStatisticDatabase::AddValue_All_Simple(StatisticTypesChilds::floors_treasutres);
}

}  // namespace gloam
