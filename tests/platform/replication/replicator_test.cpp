/*
 * Peers of a small network run against one another here, and the tests compare what they hold
 * after letters were lost, reordered or mangled. An entity is changed through the peer its id
 * names as owner; Tick, or Send and Deliver, then carries the change to the others. Index 0 of a
 * mesh is the host, the later ones are clients, and loss is the share of letters dropped. Some
 * tests hand bytes straight to Receive or a NetReader. The last two need no mesh: they cover room
 * descriptions and sealed join requests.
 */
#include <gtest/gtest.h>

#include "game/coop/room_protocol_token.h"
#include "game/net_schema/net_events.h"
#include "game/net_schema/net_states.h"
#include "platform/replication/join_seal.h"
#include "platform/replication/net_codec.h"
#include "support/fuzz.h"
#include "support/net_mesh.h"

namespace gloam {
namespace {

template <class Event>
NetPooled<Event> EventOn(NetId entity, EntityEventTargets targets = EntityEventTargets::Everyone) {
    NetPooled<Event> event = Event::Create();
    event->address = {static_cast<uint8_t>(targets), entity};
    return event;
}

// "101" when the host and the second client have heard an event and the first client has not.
std::string WhoHeard(NetMesh& mesh) {
    mesh.Tick(3);
    std::string heard;
    // Each digit is the number of events one peer heard, so a double delivery reads as 2. The
    // exchange empties the list, and the next call counts from zero.
    for (int peer = 0; peer < 3; ++peer) heard += std::to_string(std::exchange(mesh[peer].events, {}).size());
    return heard;
}

TEST(Replicator, PeersAgreeDespiteLossAndThenFallSilent) {
    NetMesh mesh(2);
    mesh.loss = 0.3f;
    RandomSource random(1);
    std::vector<NetId> ids;
    ids.reserve(600);
    for (int i = 0; i < 600; ++i) ids.push_back(mesh[i % 3].Create<ICharacterState>());
    for (int tick = 0; tick < 40; ++tick) {
        // The fourth peer comes in halfway and must catch up on entities made before it was there.
        if (tick == 20) mesh.Join();
        for (const NetId id : ids) {
            auto& hero = mesh.Of(id.owner).Get<ICharacterState>(id);
            hero.Attributes.HP_cur = random.Range(0.f, 2048.f);
            hero.EquipmentArray[random.Range(0, 6)] = std::to_string(random.Next());
        }
        mesh.Tick();
    }
    // No field changes from here on, but the loss of 0.3 still holds, so these ticks must be
    // enough for repeats to fill the gaps.
    mesh.Tick(300);

    for (const NetId id : ids) {
        const Bytes truth = Encoded(mesh.Of(id.owner).Get<NetState>(id));
        for (int peer = 0; peer < 4; ++peer) ASSERT_EQ(Encoded(mesh[peer].Get<NetState>(id)), truth) << peer;
    }
    // Once the peers agree, ten more ticks must not add a byte; a peer that went on repeating
    // settled state would show here.
    const size_t sent = mesh.bytesSent;
    mesh.Tick(10);
    EXPECT_EQ(mesh.bytesSent, sent);
    EXPECT_EQ(mesh.refused, 0);
}

TEST(Replicator, ATriggerArrivesOnceAndAfterRowsLargerThanAnUpdate) {
    NetMesh mesh(1);
    const NetId id = mesh[0].Create<IDungeonState>();
    auto& sent = mesh[0].Get<IDungeonState>(id);
    sent.DungeonUpdated.Fire();
    mesh.Tick();
    auto& received = mesh[1].Get<IDungeonState>(id);
    int firings = 0;
    // The first firing came before this handler was set, so only the second is counted. The states
    // must already be equal inside the handler, which fails if the trigger overtakes a row.
    received.OnDungeonUpdated([&] {
        ++firings;
        EXPECT_EQ(Encoded(received), Encoded(sent));
    });

    mesh.loss = 0.4f;
    for (auto& row : sent.DungeonMap.Map) row = std::string(200, '1');
    for (auto& tile : sent.Surfaces.SurfacesList) tile = {3, 4, 5};
    sent.DungeonUpdated.Fire();
    mesh.Tick(100);
    EXPECT_EQ(firings, 1);
}

TEST(Replicator, AnUpdateKeepsToItsBudgetAndStartsWithWhatMattersMost) {
    NetMesh mesh(1);
    const NetId id = mesh[0].Create<IDungeonState>();
    mesh.Tick();
    auto& dungeon = mesh[0].Get<IDungeonState>(id);
    for (auto& tile : dungeon.Surfaces.SurfacesList) tile = {3, 4, 5};
    dungeon.DungeonMap.SizeX = 30;
    // Send without Deliver leaves the letter in the mail, where its bytes can be read.
    mesh.Send();

    NetReader in(mesh.mail.at(0).message);
    in.ReadByte();
    in.ReadCount();
    ASSERT_TRUE(in.ReadBool());
    EXPECT_EQ(wire::ReadId(in), id);
    // The sum is 500, an exact count, so a change to how fields are encoded can move it.
    EXPECT_EQ(in.ReadCount(), 5u + 40 + 13 * 35);
    // SizeX was set after the tiles, yet its 30 is the first value read. The reads must keep this
    // order, as each starts where the last one ended.
    EXPECT_EQ(in.ReadBits(5), 14u);
    EXPECT_EQ(in.ReadBits(8), 56u);
    EXPECT_EQ(in.ReadInt(), 30);
}

TEST(Replicator, UpdatesThatOvertakeTheCreationOrEachOtherLoseNothing) {
    NetMesh mesh(1);
    const NetId id = mesh[0].Create<IContainerState>();
    for (const int health : {1, 2, 3}) {
        mesh[0].Get<IContainerState>(id).HP = health;
        mesh.Send();
    }
    // The mail now arrives as 3, 2, 1. The updates come before the entity is known, so the peer
    // first shows the 1 of the creation, and later ticks must bring it to 3 although HP is not
    // written again.
    std::ranges::reverse(mesh.mail);
    mesh.Deliver();
    EXPECT_EQ(mesh[1].Get<IContainerState>(id).HP(), 1);
    mesh.Tick(4);
    EXPECT_EQ(mesh[1].Get<IContainerState>(id).HP(), 3);

    for (const int health : {4, 5}) {
        mesh[0].Get<IContainerState>(id).HP = health;
        mesh.Send();
    }
    // Here 5 arrives before 4, and the stale 4 must not win. The 99 is then written to a copy that
    // this peer does not own, and must not take hold either.
    std::ranges::reverse(mesh.mail);
    mesh.Deliver();
    mesh[1].Get<IContainerState>(id).HP = 99;
    EXPECT_EQ(mesh[1].Get<IContainerState>(id).HP(), 5);
}

TEST(Replicator, EventsReachTheirTargets) {
    NetMesh mesh(2);
    const NetId ofSecond = mesh[2].Create<IPlayerInfo>();
    mesh.Tick(3);

    // The first client raises each code on an entity of the second. Code 7 gives "001", so only
    // the second client hears it; code 4 gives "101", which leaves out the raiser.
    const std::pair<int, const char*> kCases[] = {{1, "111"},  {3, "110"},  {5, "110"},  {7, "001"}, {9, "001"},
                                                  {11, "010"}, {13, "110"}, {15, "001"}, {2, "111"}, {4, "101"},
                                                  {6, "100"},  {8, "011"},  {10, "001"}, {12, "010"}};
    for (const auto& [code, expected] : kCases) {
        const auto event = Event_OnRoll::Create();
        event->address = {static_cast<uint8_t>(code), ofSecond, ofSecond.owner};
        mesh[1].wire.Raise(*event);
        EXPECT_TRUE(mesh[1].events.empty()) << "delivered inside the call";
        EXPECT_EQ(WhoHeard(mesh), expected) << "code " << code;
    }
}

TEST(Replicator, OnlyEventsWithLastingEffectSurviveTotalLoss) {
    NetMesh mesh(2);
    mesh.loss = 1;
    const NetId drop = mesh[1].Create<IDropState>();
    // The raiser hears its own event without the network, hence "010" when every letter is
    // dropped. The item event below must still reach all three, so it cannot depend on letters
    // that loss applies to.
    mesh[1].wire.Raise(*EventOn<Event_OnRoll>(drop));
    EXPECT_EQ(WhoHeard(mesh), "010");
    mesh[1].wire.Raise(*EventOn<Event_OnGetItem>(drop));
    EXPECT_EQ(WhoHeard(mesh), "111");
}

TEST(Replicator, TheHostNamesTheRealSenderAndLimitsItsValues) {
    NetMesh mesh(2);
    NetWriter forged = wire::Begin(wire::Message::event);
    forged.WriteCount(GlobalEvent_GetMoney::kTypeId);
    forged.WriteCount(static_cast<uint32_t>(NetPeer::host));
    forged.WriteByte(static_cast<uint8_t>(GlobalEventTargets::Others));
    forged.WriteBool(true);
    forged.WriteCount(0);
    // 1000000 comes out as 127 and -5 as 0, while 3 and 0 pass unchanged.
    for (const int value : {1000000, -5, 3, 0}) forged.WriteInt(value);
    // The first argument is the real sender, and it must replace the host claimed in the message.
    // The message is corrected, not refused.
    ASSERT_TRUE(mesh[0].wire.Receive(mesh[1].wire.Self(), forged.Data()));
    mesh.Tick();
    EXPECT_EQ(mesh[2].events.at(0), "[GlobalEvent_GetMoney ValueGold=127 ValueGems=0 GetHeal=3 GetMana=0]");
    EXPECT_EQ(mesh[2].lastRaisedBy, mesh[1].wire.Self());
}

// Every peer gets entities, and the letters of a busy moment are returned undelivered.
std::vector<NetMesh::Letter> BusyMoment(NetMesh& mesh) {
    std::vector<std::array<NetId, 3>> owned;
    owned.reserve(3);
    for (int i = 0; i < 3; ++i) {
        owned.push_back(
            {mesh[i].Create<ICharacterState>(), mesh[i].Create<IDropState>(), mesh[i].Create<IDungeonState>()});
    }
    mesh.Tick(3);
    for (const auto& [hero, drop, dungeon] : owned) {
        NetMesh::Peer& peer = mesh.Of(hero.owner);
        peer.Get<ICharacterState>(hero).Attributes.HP_cur = 30;
        peer.Get<IDropState>(drop).ItemPath = "Items/sword";
        peer.Get<IDungeonState>(dungeon).Surfaces.SurfacesList[100] = {1, 2, 3};
        peer.wire.SendStates();
        peer.wire.Raise(*EventOn<Event_OnGetDamage>(hero));
        peer.wire.Raise(*Event_ShowPopup::Create());
        peer.wire.Raise(*Event_DungeonGenerated::Create());
        peer.wire.Remove(peer.Create<IStaticObjectCustomArray>());
        peer.wire.Remove(peer.Create<IArrowState>());
    }
    // Taking the mail leaves the mesh's own box empty, so later ticks do not deliver these
    // letters.
    return std::exchange(mesh.mail, {});
}

// The encoded copies are keyed by id, so two snapshots compare with ==: a changed byte, a missing
// entity or an added one makes them differ.
std::map<NetId, Bytes> StatesWhere(const Replicator& wire, auto wanted) {
    std::map<NetId, Bytes> states;
    for (const auto& [id, replica] : wire.Replicas()) {
        if (wanted(id)) states[id] = Encoded(*replica.state);
    }
    return states;
}

// The first client replays and mangles everybody's letters to the host, and the host does so to the second client.
TEST(Replicator, MutatedPacketsNeverTouchWhatTheSenderDoesNotOwn) {
    const int kRounds = fuzz::Rounds(1000);
    constexpr int kPacketsEachWay = 50;
    RandomSource random = fuzz::Source(2);
    int accepted = 0;
    for (int round = 0; round < kRounds; ++round) {
        NetMesh mesh(2);
        const std::vector<NetMesh::Letter> letters = BusyMoment(mesh);
        const auto attack = [&](NetPeer attacker, Replicator& victim, auto isProtected) {
            // No tick runs between the two snapshots, so a difference can only come from the
            // mangled packets.
            const auto before = StatesWhere(victim, isProtected);
            for (int i = 0; i < kPacketsEachWay; ++i) {
                const Bytes& original = letters[random.Range(0, static_cast<int>(letters.size()))].message;
                accepted += victim.Receive(attacker, fuzz::Mutated(original, random));
            }
            EXPECT_EQ(StatesWhere(victim, isProtected), before);
        };
        const NetPeer first = mesh[1].wire.Self();
        const NetPeer second = mesh[2].wire.Self();
        attack(first, mesh[0].wire, [&](NetId id) { return id.owner != first; });
        mesh.Tick(2);
        // The host passes on the states of others, so its packets may rightly change entities of
        // the host and the first client. Only the second client's own are protected.
        attack(NetPeer::host, mesh[2].wire, [&](NetId id) { return id.owner == second; });
        mesh.Tick(2);
    }
    // A round sends 100 packets, so more than one in a hundred must be accepted. If nearly all
    // were refused, the snapshots would agree without testing much.
    EXPECT_GT(accepted, kRounds) << "the mutations are too coarse to get past the first checks";
}

// What a room tells of itself reaches strangers on the local network and through the directory. A damaged description
// is refused, or read as a room that is told again the same way.
TEST(Replicator, FuzzedRoomDescriptionsAreRefusedOrReadWhole) {
    NetRegistry registry = NetRegistry::FromSchema();
    registry.AddToken(typeid(RoomProtocolToken), []() -> NetTokenPtr { return std::make_shared<RoomProtocolToken>(); });
    auto token = std::make_shared<RoomProtocolToken>();
    token->roomTitle = "Deep halls";
    token->password = "1";
    token->hostNickname = "Aldric";
    token->hostLvlBase = 12;
    token->startFloor = 3;
    token->maxPlayers = 2;
    token->locationIndex = 4;
    token->gameVersion = "v1";
    const NetRoom room{.id = "room-1",
                       .token = token,
                       .connections = 1,
                       .maxConnections = 2,
                       .port = 27841,
                       .publicKey = Bytes(32, 7)};
    NetWriter sample;
    wire::WriteRoom(sample, room, registry);

    RandomSource random = fuzz::Source(61);
    int read = 0;
    for (int round = 0, rounds = fuzz::Rounds(20000); round < rounds; ++round) {
        const Bytes damaged = fuzz::Mutated(sample.Data(), random);
        NetReader in(damaged);
        const NetRoom seen = wire::ReadRoom(in, registry);
        // ReadRoom returns a room even when reading failed, so this has to be asked before the
        // room is used.
        if (in.Failed()) continue;
        ++read;
        // Damage may yield a different but readable room, so the second reading is compared with
        // the first and not with the original. Of the token only its presence is compared.
        NetWriter again;
        wire::WriteRoom(again, seen, registry);
        NetReader second(again.Data());
        const NetRoom twice = wire::ReadRoom(second, registry);
        ASSERT_FALSE(second.Failed());
        ASSERT_EQ(std::tie(twice.id, twice.connections, twice.maxConnections, twice.port, twice.publicKey),
                  std::tie(seen.id, seen.connections, seen.maxConnections, seen.port, seen.publicKey));
        ASSERT_EQ(twice.token != nullptr, seen.token != nullptr);
    }
    EXPECT_GT(read, 0);
}

TEST(JoinSeal, OnlyTheRoomsHostOpensARequestAndOnlyForItsChallenge) {
    const RoomKeys keys;
    const Bytes challenge = NewChallenge();
    std::optional<Bytes> request = SealJoinRequest(AsBytes("secret word"), challenge, keys.PublicKey());
    // FAIL returns from the test, so an empty optional is never dereferenced below.
    if (!request) FAIL() << "the request is not sealed";
    Bytes& sealed = *request;
    EXPECT_EQ(AsText(sealed).find("secret"), std::string_view::npos);
    EXPECT_EQ(AsText(keys.Open(sealed, challenge).value_or(Bytes())), "secret word");
    EXPECT_FALSE(RoomKeys().Open(sealed, challenge));
    EXPECT_FALSE(keys.Open(sealed, NewChallenge()));
    EXPECT_FALSE(keys.Open({}, challenge));
    // The reference leads into the request itself, so this flipped bit spoils it for good; the
    // checks that need it whole must come before.
    sealed.back() ^= 1;
    EXPECT_FALSE(keys.Open(sealed, challenge));
    // A public key of 3 bytes gives an empty optional instead of a request.
    EXPECT_FALSE(SealJoinRequest({}, challenge, Bytes(3)));
}

}  // namespace
}  // namespace gloam
