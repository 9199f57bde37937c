#include "game/generation/generate_catacombs.h"

#include "game/core/game_manager.h"

namespace gloam {
namespace {

constexpr float kSettlingSeconds = 0.5f;

}  // namespace

REFLECT(GenerateCatacombs, Generation) {}

void GenerateCatacombs::Generate() {
    building_.Stop();
    if (!AwaitHostIfClient(true)) building_ = Start(Build());
}

Routine GenerateCatacombs::Build() {
    if (storeDestrData) KeepWallData();
    GenerateWalls();
    FinilizeFloor();
    BuildCreatures(rooms.at(0), true, false);
    if (!rooms[0].manualRoom) CreateDoors(rooms[0]);
    if (GameManager::isConnected()) {
        // The party is sent the floor as it gathers, and a guest builds only the first floor that it is sent: a layout
        // that will be given up must go before.
        if (!ChooseStairsRoom()) co_return;
        co_await GatherParty(true);
        co_await RealSeconds(kSettlingSeconds);
    }
    if (!BuildOtherForRooms()) co_return;
    co_await RealSeconds(kSettlingSeconds);
    Finish();
}

}  // namespace gloam
