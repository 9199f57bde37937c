/*
 * Carries party-wide events between peers and ties the run to scene loads and to the loss of the
 * host. The static senders post through Tell, and the matching OnEvent applies the amounts to the
 * local game. Experience is the exception: its parts gather in xpShare_ until TakeXpShare pays
 * them out at once. A floor reaches clients through SendDungeon, called after a remote scene load
 * or on request, and its bytes are sorted out in OnBytesReceived. OnShutdownBegin and OnDisable
 * settle what is still open when a session or scene ends.
 */
#include "game/coop/global_event_listener_dungeon.h"

#include "game/actors/character.h"
#include "game/actors/feedback.h"
#include "game/coop/dungeon_network_manager.h"
#include "game/coop/floor_transfer.h"
#include "game/coop/lobby_manager.h"
#include "game/coop/lobby_player.h"
#include "game/core/fading.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/generation/generation.h"
#include "game/generation/generation_manager.h"
#include "game/net_schema/net_events.h"
#include "platform/replication/network.h"
#include "platform/scene/app.h"
#include "platform/widgets/label.h"

namespace gloam {

namespace {

constexpr int kLongestPopup = 80;
constexpr float kArrivalSpread = 0.3f;

// A share of experience beyond the reach of its field travels in parts: whole parts at the field's end, then the rest.
// A whole part says that more of the same share may follow, so that its receivers take the share as one, under their
// own limit of what others may give. A share that ends in a whole part is taken once no part has followed for a while.
// A share ends after so many parts, whatever they hold.
constexpr int kWholeXpPart = static_cast<int>(GlobalEvent_GetXP::ValueRow.range.max);
constexpr int kMostXpParts = 64;
constexpr float kXpShareEndSeconds = 0.5f;

constexpr int kMostGoldPart = static_cast<int>(GlobalEvent_GetMoney::ValueGoldRow.range.max);

// The values go to Post in the order of the event's fields, so for GlobalEvent_GetMoney the four
// places are gold, gems, healing and mana.
template <class Event>
void Tell(const auto&... values) {
    if (Network::IsConnected()) Event::Create(GlobalEventTargets::Others)->Post(values...);
}

// The host took the monsters and the stairs with it, so the run ends here; a living hero keeps what he carries.
void EndRunWithoutHost() {
    const Ref<GameManager> game = GameManager::Instance;
    if (!game || App::IsQuitting() || Fading::Instance->savePrefsOnLoad) return;
    const Ref<Character> hero = game->Player_Mine();
    // Without a hero there is nobody to bring home, so the player simply leaves. Otherwise a
    // living hero returns to the fortress and a dead one goes through FinishGame.
    if (!hero) return game->ButtonLeave();
    game->ShowMessageFunction(Localize("Network/Debug/warnHostLost"));
    hero->alive ? game->ReturnToTheFortress(true) : game->FinishGame();
}

void TakeSerializedGrid(const Bytes& bytes) {
    const Ref<GenerationManager> generation = GenerationManager::Instance;
    try {
        // Taken only while no floor has been generated, so a late or repeated block does not
        // replace the floor being played. A DataError costs a warning and leaves the session
        // running.
        if (generation && !generation->WasGenerated) generation->GEN->SetFloorFromServer(bytes);
    } catch (const DataError& failure) {
        Log::Warning("The host sent something that is not a floor: {0}", failure.what());
    }
}

}  // namespace

REFLECT(GlobalEventListener_Dungeon, NetListener) {}
REFLECT(NetworkCallbacks, NetListener) {}

// A calcBaseLvl of 0 or less leaves the base levels out, which also avoids a division by zero.
// With hero levels 10 and 12, base levels 20 and 30 and a calcBaseLvl of 10, the result is 10 + 2
// + 12 + 3 = 27.
int GlobalEventListener_Dungeon::GetGlobalLvl(int calcBaseLvl) {
    int level = 0;
    for (const Ref<LobbyPlayer>& player : LobbyPlayer::All()) {
        level += player->State().CharacterLvl() + (calcBaseLvl > 0 ? player->State().BaseLvl() / calcBaseLvl : 0);
    }
    return level;
}

void GlobalEventListener_Dungeon::SendEvent_ShowPopup(Vec2 worldPosition, const std::string& textDef,
                                                      const std::string& /*textTrans*/, Color color) {
    Tell<Event_ShowPopup>(Vec3(worldPosition), textDef, color);
}

void GlobalEventListener_Dungeon::OnEvent(const Event_ShowPopup& event) {
    const std::string& sent = event.PopupText();
    // The slash alone decides, so a plain text such as "3/4" also counts as a term and is dropped
    // when Localization does not have it. Texts without a slash are shown as sent, but cut to 80
    // and passed through InertText.
    const bool isTerm = text::Contains(sent, "/");
    if (event.FromSelf() || (isTerm && !Localization::Has(sent))) return;
    const std::string shown = isTerm ? Localize(sent) : InertText(text::Substring(sent, 0, kLongestPopup));
    feedback::WorldPopup(event.Position().XY(), shown, event.Color());
}

// A sum beyond the reach of the gold field goes in parts, which its receivers add up as they come.
void GlobalEventListener_Dungeon::SendEvent_GetGold(int value) {
    // The comparison is strict, so the last event carries the remainder and is not empty for a
    // positive sum. If the field ended at 1000, 2500 would go as 1000, 1000 and 500, and exactly
    // 1000 as a single event.
    for (; value > kMostGoldPart; value -= kMostGoldPart) Tell<GlobalEvent_GetMoney>(kMostGoldPart, 0, 0, 0);
    Tell<GlobalEvent_GetMoney>(value, 0, 0, 0);
}

void GlobalEventListener_Dungeon::SendEvent_GetGems(int value) {
    Tell<GlobalEvent_GetMoney>(0, value, 0, 0);
}

void GlobalEventListener_Dungeon::SendEvent_GetHP(int value) {
    Tell<GlobalEvent_GetMoney>(0, 0, value, 0);
}

void GlobalEventListener_Dungeon::SendEvent_GetMP(int value) {
    Tell<GlobalEvent_GetMoney>(0, 0, 0, value);
}

void GlobalEventListener_Dungeon::OnEvent(const GlobalEvent_GetMoney& event) {
    const Ref<GameManager> game = GameManager::Instance;
    if (event.FromSelf() || !game) return;
    // Amounts of 0 are the unused places of the event, and a negative amount takes nothing away.
    if (event.ValueGold() > 0) game->AddMoney(event.ValueGold(), false, true);
    if (event.ValueGems() > 0) game->AddCrystall(event.ValueGems(), true);
    if (event.GetHeal() > 0) game->HealMe(event.GetHeal());
    if (event.GetMana() > 0) game->HealMeMana(event.GetMana());
}

void GlobalEventListener_Dungeon::SendEvent_GetXP(int value) {
    int part = 0;
    // At most 63 whole parts leave the loop, which keeps the 64th event for the rest. If a whole
    // part were 1000, 2500 would go as 1000, 1000 and 500. For 2000 two whole parts go and nothing
    // follows, so the receiver ends that share by its timer. A value of 0 still sends one event.
    for (; part < kMostXpParts - 1 && value >= kWholeXpPart; ++part) {
        Tell<GlobalEvent_GetXP>(kWholeXpPart);
        value -= kWholeXpPart;
    }
    if (value > 0 || part == 0) Tell<GlobalEvent_GetXP>(value);
}

// The parts of a share come one after another, in order, from the peer that shares.
void GlobalEventListener_Dungeon::OnEvent(const GlobalEvent_GetXP& event) {
    if (event.FromSelf()) return;
    // Only one share is held at a time, so one from another peer is paid out before the new one
    // begins; their sums never mix.
    if (xpShare_ && xpShare_->from != event.RaisedBy()) TakeXpShare();
    if (!xpShare_) xpShare_ = XpShare{.from = event.RaisedBy()};
    xpShare_->value += event.Value();
    xpShareEnd_.Stop();
    // Only whole parts are counted, since a smaller one ends the share at once. The limit must be
    // the sender's own, so that a 64th whole part closes the share on both sides. Each part
    // restarts the wait, which therefore runs from the latest one.
    if (event.Value() >= kWholeXpPart && ++xpShare_->parts < kMostXpParts) {
        xpShareEnd_ = Start(TakeXpShareLater());
        return;
    }
    TakeXpShare();
}

void GlobalEventListener_Dungeon::TakeXpShare() {
    // The share is emptied before anything else, so it cannot be paid twice. It is lost if there
    // is no hero to take it. A dead hero gets half, rounded down: 7 becomes 3.
    const std::optional<XpShare> share = std::exchange(xpShare_, std::nullopt);
    const Ref<Character> hero = GameManager::Instance ? GameManager::Instance->Player_Mine() : nullptr;
    if (!share || !hero) return;
    hero->AddXP(hero->alive ? share->value : share->value / 2, true, {});
}

Routine GlobalEventListener_Dungeon::TakeXpShareLater() {
    co_await RealSeconds(kXpShareEndSeconds);
    TakeXpShare();
}

void GlobalEventListener_Dungeon::SendEvent_ReturnToTheFortress() {
    Tell<GlobalEvent_ReturnToTheFortress>();
}

void GlobalEventListener_Dungeon::OnEvent(const GlobalEvent_ReturnToTheFortress& event) {
    if (!event.FromSelf() && GameManager::Instance) GameManager::Instance->ReturnToTheFortress(true);
}

void GlobalEventListener_Dungeon::SendEvent_ForceDungRequest() {
    if (GameManager::IsOnlineClient()) GlobalEvent_ForceDungRequest::Create()->Send();
}

void GlobalEventListener_Dungeon::OnEvent(const GlobalEvent_ForceDungRequest& /*event*/) {
    // The answer is the whole floor again, which the client handles in OnBytesReceived.
    if (DungeonNetworkManager::Instance) DungeonNetworkManager::Instance->SendDungeon();
}

void GlobalEventListener_Dungeon::OnStartBegin() {
    // The scene is already open at this point, so its load is handled here by hand.
    if (Scene::Name() != "world") OnLocalSceneLoaded(Scene::Name());
}

void GlobalEventListener_Dungeon::OnLocalSceneLoaded(const std::string& scene) {
    if (!Network::IsConnected()) return;
    sceneName = Scene::Name();
    // Static locations are not stored, so "loc" keeps naming the last ordinary floor.
    if (!LobbyManager::CheckStaticLocation(scene)) FileBasedPrefs::SetString("loc", scene);
    if (GameManager::Instance && DungeonNetworkManager::Instance)
        DungeonNetworkManager::Instance->ChangeDungState(true);
}

void GlobalEventListener_Dungeon::OnRemoteSceneLoaded(NetPeer /*peer*/) {
    const Ref<DungeonNetworkManager> run = DungeonNetworkManager::Instance;
    if (!run) return;
    sceneName = Scene::Name();
    run->ChangeNetworkFloorDeep(FileBasedPrefs::GetInt("curDeep", 1));
    if (sceneName == "world") return;
    Log::Info("TRY SceneLoadRemoteDone, this is SERVER: {0}", true);
    // A static location has no generated floor to send; the newcomer needs only the place to
    // stand.
    if (!LobbyManager::CheckStaticLocation(sceneName)) return run->SendDungeon();
    run->SetSpawnPosition(GenerationManager::Instance->customCharacterPosition);
}

void GlobalEventListener_Dungeon::OnBytesReceived(NetPeer /*peer*/, const Bytes& bytes) {
    Log::Info("TRY StreamDataReceived, this is CLIENT: {0}", Network::IsClient());
    if (Network::IsClient()) {
        const std::optional<FloorTransfer> transfer = FloorTransfer::Decode(bytes);
        if (!transfer) return TakeSerializedGrid(bytes);
        if (DungeonNetworkManager::Instance) DungeonNetworkManager::Instance->ReceiveFloor(*transfer);
    } else if (const Ref<Character> own = GameManager::Instance ? GameManager::Instance->Player_Mine() : nullptr) {
        // Outside a client the content of the bytes is not read: their arrival alone makes the
        // other heroes wait for this one.
        for (const Ref<Character>& other : GameManager::Instance->Players_Other()) other->WaitHost(own->Owner());
    }
}

void GlobalEventListener_Dungeon::OnShutdownBegin(const WhenDone& whenDone) {
    if (!GameManager::IsOnlineClient()) return;
    // Comes before the run ends, so the vote's message, button and black screen do not outlast the
    // session.
    if (DungeonNetworkManager::Instance) DungeonNetworkManager::Instance->StopNextFloor();
    whenDone(EndRunWithoutHost);
}

// A client is taken to the next scene without warning.
void GlobalEventListener_Dungeon::OnDisable() {
    // The wait cannot be relied on to finish once this is disabled, so an open share is paid now,
    // and before SavePrefs so that the experience is saved too.
    xpShareEnd_.Stop();
    TakeXpShare();
    if (GameManager::IsOnlineClient() && GameManager::Instance) GameManager::Instance->SavePrefs();
}

void NetworkCallbacks::OnLocalSceneLoaded(const std::string& /*scene*/) {
    const Ref<GameManager> game = GameManager::Instance;
    const Ref<GenerationManager> generation = GenerationManager::Instance;
    // A hero that already exists is kept, and the list must not be empty because its first entry
    // gives the position below.
    if (!Network::IsConnected() || !game || !generation || game->Player_Mine() || game->playerList.empty()) return;
    generation->GEN->CreateCharacter(game->playerList.front()->Position2D() +
                                     Random::InsideUnitCircle() * kArrivalSpread);
}

}  // namespace gloam
