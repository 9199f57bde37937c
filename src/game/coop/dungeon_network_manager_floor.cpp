// How the host's floor reaches its clients.
#include "game/actors/character.h"
#include "game/coop/character_network_controller.h"
#include "game/coop/dungeon_network_manager.h"
#include "game/coop/floor_transfer.h"
#include "game/coop/lobby_manager.h"
#include "game/core/game_manager.h"
#include "game/generation/generation.h"
#include "game/generation/generation_manager.h"
#include "game/generation/tiles_database.h"
#include "game/player/camera_controller.h"
#include "platform/replication/network.h"

namespace gloam {

namespace {

constexpr float kSendPause = 0.2f;
constexpr float kReceivePause = 0.5f;
constexpr float kElbowRoom = 0.9f;

// Empty in a place that is built by hand.
Ref<Generation> Generator() {
    const Ref<GenerationManager> manager = GenerationManager::Instance;
    return manager && !LobbyManager::CheckStaticLocation() ? manager->GEN : nullptr;
}

// Beside the spawn position, on which the host's hero stands: heroes block each other, and two put on one point stay
// there inside each other.
void PlaceOwnHero(Vec2 spawn) {
    const Ref<Character> hero = GameManager::Instance->Player_Mine();
    if (!hero) return;
    const Vec2 position = GameManager::GetPositionAround(spawn, kElbowRoom, kElbowRoom, 0);
    hero->NetEntityCharacter()->State().CreatureTransform.Teleport(position);
    CameraController::Instance->JumpTo(position);
}

void DrawSurfaces(Generation& generator, const std::vector<CustomTile>& surfaces) {
    const Floor& floor = generator.Map();
    for (const auto& [x, y, index] : surfaces) {
        if (!floor.Cells().Contains({x, y}) || !TilesDatabase::Has(index)) continue;
        generator.DrawTile(x, y, TilesDatabase::GetTile(index), floor.IsFloor({x, y}), true);
    }
}

}  // namespace

void DungeonNetworkManager::SetSpawnPosition(Vec2 position) {
    if (IsOwner()) State().DungeonMap.SpawnPosition = position;
}

void DungeonNetworkManager::SendDungeon() {
    if (!IsOwner()) return;
    sending_.Stop();
    sending_ = Start(SendFloor());
}

// Rooms get their surfaces after the walls have gone out, and a cave does not send itself at all. Clients start
// where the heroes of a floor of rooms start, in its first room, or on the cell that a cave chose for them.
Routine DungeonNetworkManager::SendWhenGenerated() {
    const Ref<Generation> generator = Generator();
    while (generator && !GenerationManager::Instance->WasGenerated) co_await NextFrame();
    if (!generator || !generator->floor) co_return;
    SetSpawnPosition(generator->rooms.empty() ? generator->charPos : generator->rooms.front().Center());
    SendDungeon();
}

Routine DungeonNetworkManager::SendFloor() {
    FloorTransfer::Reset(State());
    co_await RealSeconds(kSendPause);
    const Ref<Generation> generator = Generator();
    if (!generator || !generator->floor) co_return;

    const FloorTransfer transfer = FloorTransfer::Of(generator->Map(), State().DungeonMap.SpawnPosition().XY());
    transfer.WriteTo(State());
    co_await RealSeconds(kSendPause);
    if (transfer.FitsState()) co_return State().DungeonUpdated.Fire();
    for (const NetPeer client : Network::Connections()) Network::SendBytes(client, transfer.Encode());
}

// A state without a floor means that the host has begun to send again.
void DungeonNetworkManager::OnGetDungeon() {
    const DungeMapStringArray& map = State().DungeonMap;
    Log::Info("!!! OnGetDungeon (sizeX: {0}, sizeY: {1}, map length: {2})", map.SizeX(), map.SizeY(), map.Map.size());
    if (const std::optional<FloorTransfer> transfer = FloorTransfer::ReadFrom(State())) ReceiveFloor(*transfer);
}

void DungeonNetworkManager::ReceiveFloor(const FloorTransfer& transfer) {
    receiving_.Stop();
    if (Generator() && !GameManager::Instance->BossArena) receiving_ = Start(WaitAllDungData(transfer));
}

// The floor comes more than once. Only the first builds it and moves the hero; the others bring surfaces.
Routine DungeonNetworkManager::WaitAllDungData(FloorTransfer transfer) {
    Generation& generator = *Generator();
    if (!generator.floor || generator.floor->GetWidth() == 0) {
        co_await RealSeconds(kReceivePause);
        generator.SetFloorFromServer(transfer.size.x, transfer.size.y, transfer.Cells());
    }
    while (!GenerationManager::Instance->WasGenerated) co_await NextFrame();
    if (!std::exchange(heroPlaced_, true)) PlaceOwnHero(transfer.spawn);
    DrawSurfaces(generator, transfer.surfaces);
}

}  // namespace gloam
