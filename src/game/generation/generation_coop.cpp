/*
 * Brings host and clients onto the same floor. The host publishes the start and the floor, then
 * waits a limited time for the heroes to come near. A client starts a waiting routine instead of
 * building: it polls until a received floor has been stored, paints it, creates its own hero and
 * finishes. The two SetFloorFromServer calls only store the floor; the polling routine notices it
 * by its width.
 */
#include "game/generation/generation.h"

#include "game/actors/character.h"
#include "game/coop/dungeon_network_manager.h"
#include "game/coop/global_event_listener_dungeon.h"
#include "game/coop/lobby_manager.h"
#include "game/coop/network_connect_manager.h"
#include "game/core/game_manager.h"
#include "game/core/object_serialization_extension.h"
#include "game/generation/generation_manager.h"
#include "game/net_schema/net_states.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

// Sides of 0 to 512 cells pass; 513 is refused.
constexpr int kLargestSide = 512;
// This is a squared distance, so a hero has arrived within about 3.2 units of the start.
constexpr float kArrivedSqrDistance = 10;
constexpr float kPartyPatience = 10;
constexpr float kFloorPollSeconds = 0.1f;
// Counted in polls of 0.1 seconds: the first request goes out after about 6 seconds without a
// floor, and later ones follow about 11 seconds apart.
constexpr int kPollsBeforeAsking = 61;
constexpr int kPollsBetweenRequests = 111;
constexpr float kSpawnPollSeconds = 0.2f;
constexpr float kHeroPollSeconds = 0.15f;
constexpr float kElbowRoom = 0.9f;

// Null until the host's entity has arrived.
IDungeonState* RunState() {
    // Both the manager and its entity may be missing, and the state is read only from an attached
    // entity. Callers therefore test the result anew at each use.
    const Ref<NetEntity> entity =
        DungeonNetworkManager::Instance ? DungeonNetworkManager::Instance->GetComponent<NetEntity>() : nullptr;
    return entity && entity->IsAttached() ? &entity->GetState<IDungeonState>() : nullptr;
}

Floor EmptyFloor(int width, int height) {
    if (std::min(width, height) < 0 || std::max(width, height) > kLargestSide) {
        throw DataError(Format("the host's floor is {0} by {1} cells", width, height));
    }
    return {width, height};
}

}  // namespace

// The host waits only so long, or one lost player would keep the floor empty for all.
Routine Generation::GatherParty(bool waitForLate) {
    const Vec2 start = rooms.front().Center();
    if (const Ref<DungeonNetworkManager> run = DungeonNetworkManager::Instance) {
        // A client reads the spawn position as soon as it sees a map with a size, so the position
        // is set before the dungeon is sent.
        run->SetSpawnPosition(start);
        run->SendDungeon();
    }
    // One deadline serves the whole party. Once it has passed, heroes still on their way are no
    // longer waited for.
    const float deadline = Time::RealNow() + kPartyPatience;
    for (const Ref<Character>& hero : NetworkConnectManager::HeroesInRoom()) {
        if (!hero && waitForLate) co_await PhysicsStep();
        while (hero && SqrDistance(hero->Position2D(), start) > kArrivedSqrDistance && Time::RealNow() < deadline) {
            co_await PhysicsStep();
        }
    }
}

bool Generation::AwaitHostIfClient(bool waitFloor) {
    if (!GameManager::IsOnlineClient()) return false;
    Start(WaitWhileFloorGenerate(waitFloor));
    return true;
}

void Generation::SetFloorFromServer(int width, int height, std::span<const Vec2> positions) {
    // The cells are filled in a local floor, so an exception here leaves the current one as it
    // was.
    Floor received = EmptyFloor(width, height);
    received.SetPositionsArray(positions);
    TakeFloorFromServer(std::move(received));
}

void Generation::SetFloorFromServer(ByteSpan bytes) {
    const BoolGrid cells = ObjectSerializationExtension::Deserialize<BoolGrid>(bytes);
    Floor received = EmptyFloor(cells.Width(), cells.Height());
    received.SetBoolMap(cells);
    TakeFloorFromServer(std::move(received));
}

void Generation::TakeFloorFromServer(Floor received) {
    Log::Info("Generate : GET SetFloorFromServer");
    floor = std::move(received);
    // Without a run state the level number stays as it is.
    if (RunState()) GameManager::SetCurDungLvlIfCan(RunState()->FloorDeep());
}

Routine Generation::WaitWhileFloorGenerate(bool waitFloor) {
    Log::Info("WaitWhileFloorGenerate - waitFloor: {0}", waitFloor);
    co_await NextFrame();
    if (waitFloor) co_await RealSeconds(kFloorPollSeconds);
    const bool generated = waitFloor && !LobbyManager::CheckStaticLocation(Scene::Name());
    if (generated) co_await PaintFloorOnArrival();

    // A carried hero also sets the custom position, but on a generated floor that lies in the rock. The host's hero
    // stands on that position: heroes block each other, and two put on one point stay there inside each other.
    if (GenerManager->useCustomCP && !generated) {
        Log::Info("Generate : Static location!. Try create own player");
        const Vec2 start = GenerManager->customCharacterPosition;
        CreateCharacter(GameManager::GetPositionAround(start, kElbowRoom, kElbowRoom, 0));
    } else {
        // A width of 0 means that the state is there but its map is not filled yet, so its spawn
        // position cannot be used.
        while (!RunState() || RunState()->DungeonMap.SizeX() == 0) {
            Log::Info("Generate : wait for server player...");
            co_await RealSeconds(kSpawnPollSeconds);
        }
        Log::Info("Generate : Server player was founded!. Try create own player");
        CreateCharacter(RunState()->DungeonMap.SpawnPosition().XY());
    }
    GenerManager->SetStairsForced();
    // Shadows and paths are made from the walls, so this must come after the painting.
    Finish();
}

Routine Generation::PaintFloorOnArrival() {
    // The width is read only once a floor exists, because Map() throws without one. There is no
    // time limit, only repeated requests.
    for (int pollsLeft = kPollsBeforeAsking; !floor || Map().GetWidth() == 0;) {
        Log::Info("Generate : wait for floor...");
        co_await RealSeconds(kFloorPollSeconds);
        if (--pollsLeft > 0) continue;
        GlobalEventListener_Dungeon::SendEvent_ForceDungRequest();
        pollsLeft = kPollsBetweenRequests;
    }
    Log::Info("Generate : get data from master");
    // The size comes from the received floor, so that the grids that go with it match before
    // anything is painted.
    Resize(Map().Cells().end);
    Map().NormalizeMap(allWallsDestroyable);
    BuildFloor(Map(), true);
}

Routine Generation::WaitWhileHostLoad() {
    while (!Scene::FindWithTag("Player")) co_await RealSeconds(kHeroPollSeconds);
    // Nothing suspends between the loop's last test and this second lookup, so the object is still
    // there.
    CreateCharacter(Scene::FindWithTag("Player")->Position2D());
}

}  // namespace gloam
