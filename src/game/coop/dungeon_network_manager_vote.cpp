// The vote for the next floor: the stairs start a countdown, which ends early once every player is ready.
#include "game/actors/feedback.h"
#include "game/coop/dungeon_network_manager.h"
#include "game/coop/floor_transfer.h"
#include "game/coop/lobby_manager.h"
#include "game/coop/lobby_player.h"
#include "game/core/fading.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/economy/crafting_forge_ui.h"
#include "game/generation/generation.h"
#include "game/generation/generation_manager.h"
#include "game/world_objects/uo_stairs.h"
#include "platform/widgets/image.h"

namespace gloam {

namespace {

constexpr int kVoteSeconds = 9;
// Lies above kVoteSeconds, so a count that runs from 9 down to 0 never passes through it and
// OnUpdateNextFloorTimer can tell a called-off vote from a running one.
constexpr int kCalledOff = 10;  // In place of the seconds.
constexpr int kMonstersThatBarTheWay = 2;
constexpr int kVeteransWhoHeal = 4;
constexpr int kMostShownPlayers = 4;
constexpr float kMessageSize = 32;
constexpr char kNeedCleared[] = "Network/UI/NeedCleared";

// The stairs the generator has on record win; the search by tag is the fallback when there is no
// generator or it knows of none. The result is null when neither finds any, so callers have to
// test it.
Ref<UO_Stairs> FindStairs() {
    const Ref<GenerationManager> generation = GenerationManager::Instance;
    const Ref<SceneObject> known = generation ? generation->GEN->stairsOnThisFloor : nullptr;
    const Ref<SceneObject> stairs = known ? known : Scene::FindWithTag("Stairs");
    return stairs ? stairs->GetComponentInChildren<UO_Stairs>() : nullptr;
}

}  // namespace

// True while the party would leave dead players behind: somebody has died, the floor is not
// cleared and mobsGo holds at least two monsters, so one last monster does not hold the party up.
// It is false offline and in static locations. CountDown asks once a second, and
// OnUpdateNextFloorTimer asks again for itself.
bool DungeonNetworkManager::WouldAbandonFallen() {
    const Ref<GameManager> game = GameManager::Instance;
    return game && GameManager::isConnected() && !game->Players_Died().empty() && !game->floorWasCleared &&
           Count(game->mobsGo) >= kMonstersThatBarTheWay && !LobbyManager::CheckStaticLocation();
}

void DungeonNetworkManager::ShowNeedCleared(Vec2 position) {
    feedback::WorldPopup(position, Localize(kNeedCleared), colors::kRed);
}

// The second player to reach the stairs restarts the count, but not once the party is on its way.
void DungeonNetworkManager::NextFloor() {
    if (!IsOwner() || Fading::Instance->IsLeaving()) return;
    // The old count has to stop before the new one starts, or two routines would both lower
    // NextFloorTimer.
    tempWaitNextFloor_.Stop();
    tempWaitNextFloor_ = Start(CountDown());
    FloorTransfer::Reset(State());
}

Routine DungeonNetworkManager::CountDown() {
    State().NextFloorTimer = kVoteSeconds;
    // The condition is tested after the wait, so a party that is ready at once still waits one
    // second: the timer goes from 9 to 8, then Descend runs. If not everyone gets ready, it takes
    // nine rounds to reach 0.
    do {
        co_await Seconds(1);
        if (WouldAbandonFallen()) co_return CallOffVote();
        State().NextFloorTimer = State().NextFloorTimer() - 1;
    } while (State().NextFloorTimer() > 0 && ReadyCount() < PlayersCount());
    Descend();
}

void DungeonNetworkManager::Descend() {
    if (const Ref<UO_Stairs> stairs = FindStairs()) stairs->OnUse();
    // There may be no stairs, or OnUse may not have started a departure. IsLeaving tells which,
    // and without a departure the vote is called off rather than left standing at its last number.
    if (!Fading::Instance->IsLeaving()) return CallOffVote();
    sending_.Stop();
    FloorTransfer::Reset(State());
}

void DungeonNetworkManager::CallOffVote() {
    State().NextFloorTimer = kCalledOff;
}

int DungeonNetworkManager::ReadyCount() {
    // The lambda below dereferences each entry untested, so the list is put in order first.
    NormalizeLobbyPlayers();
    return static_cast<int>(std::ranges::count_if(lobbyPlayers, [](auto player) { return player->IsReady(); }));
}

void DungeonNetworkManager::OnUpdateNextFloorTimer() {
    const Ref<GameManager> game = GameManager::Instance;
    const int seconds = State().NextFloorTimer();
    if (!game) return;
    if (WouldAbandonFallen() && FindStairs()) {
        ShowNeedCleared(FindStairs()->Position2D());
        feedback::PeerPopup(FindStairs()->Position2D(), kNeedCleared, colors::kRed);
    }
    if (WouldAbandonFallen() || seconds == kCalledOff) return StopNextFloor();

    const int ready = ReadyCount();
    // Lets StopNextFloor blank the message only when the vote has put one up.
    voteShown_ = true;
    game->ShowMessageStatic(
        Format("{0} {1} /{2})", Format(Localize("Network/UI/LeftTime"), seconds),
               std::clamp(ready, 1, kMostShownPlayers), std::clamp(PlayersCount(), 1, kMostShownPlayers)),
        "", kMessageSize);
    if (ready >= PlayersCount()) FadeOut();
    const Ref<LobbyPlayer> own = LobbyPlayer::Own();
    own && !own->IsReady() && !fadedOut_ ? game->ShowCustomButton() : game->HideCustomButton();
}

// The host's veterans heal its hero on the stairs themselves.
void DungeonNetworkManager::FadeOut() {
    // The flag is set by the first call, so later updates with everyone ready do not start a
    // second fade.
    if (std::exchange(fadedOut_, true) || Fading::Instance->IsLeaving()) return;
    // Back to the game, since the vote may yet be called off, and nothing more may be picked for a closed forge.
    if (const Ref<CraftingForgeUI> forge = CraftingForgeUI::Instance; forge && forge->IsShowing()) forge->Hide();
    fading_ = Fading::Instance->Start(Fading::Instance->FadeToBlack_Simple());
    if (!IsOwner() && GameManager::Instance->veterans >= kVeteransWhoHeal) GameManager::Instance->HealIfCan();
}

void DungeonNetworkManager::StopNextFloor() {
    tempWaitNextFloor_.Stop();
    if (const Ref<LobbyPlayer> own = LobbyPlayer::Own()) own->SetReady(false);
    const Ref<GameManager> game = GameManager::Instance;
    if (!game) return;
    game->HideCustomButton();
    if (std::exchange(voteShown_, false)) game->ShowMessageStatic("", "", kMessageSize);
    // The flag is cleared before IsLeaving is looked at, so a later vote can fade again. A fade
    // that belongs to a real departure is left to finish.
    if (!std::exchange(fadedOut_, false) || Fading::Instance->IsLeaving()) return;
    fading_.Stop();
    Fading::Instance->fadeImage->color = colors::kClear;
    Fading::Instance->fadeImage->Owner()->SetActive(false);
}

void DungeonNetworkManager::ClientConfirmNextFloor() {
    if (const Ref<LobbyPlayer> own = LobbyPlayer::Own()) own->SetReady(true);
}

}  // namespace gloam
