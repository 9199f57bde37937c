#include "platform/replication/network.h"

#include <thread>

#include "game/coop/custom_network.h"
#include "game/net_schema/event_listeners.h"
#include "game/net_schema/net_events.h"
#include "game/net_schema/net_schema_setup.h"
#include "game/net_schema/net_states.h"
#include "platform/animation/animator.h"
#include "platform/render/sprite_renderer.h"
#include "platform/replication/net_codec.h"
#include "platform/replication/net_settings.h"
#include "platform/replication/net_transport.h"
#include "platform/replication/room_advert.h"
#include "platform/replication/room_finder.h"
#include "platform/services/backend.h"
#include "platform/services/https.h"
#include "platform/services/room_directory.h"
#include "support/net_mesh.h"
#include "support/peer_test.h"

namespace gloam {

struct WordToken : NetToken {
    explicit WordToken(std::string text = "") : word(std::move(text)) {}
    void Write(NetWriter& packet) const override { packet.WriteText(word); }
    void Read(NetReader& packet) override { word = packet.ReadText(); }
    std::string word;
};

// Hosts a room that the word "open" opens, and writes down what it hears.
class TestLobby : public GlobalEventListener {
public:
    std::vector<std::string> heard;

    void OnStartBegin() override { Network::RegisterToken<WordToken>(); }
    void OnStartDone() override {
        heard.push_back("started");
        if (Network::IsHost()) Network::CreateRoom(std::make_shared<WordToken>("title"), 3);
    }
    void OnShutdownBegin(const WhenDone& whenDone) override {
        GlobalEvent_ReturnToTheFortress::Create(GlobalEventTargets::Others)->Send();
        whenDone([this] { heard.push_back("stopped"); });
    }
    void OnJoinRequest(NetPeer peer, const NetTokenPtr& token) override {
        const auto given = std::dynamic_pointer_cast<WordToken>(token);
        given && given->word == "open" ? Network::Accept(peer) : Network::Refuse(peer);
    }
    void OnStartFailed() override { heard.push_back("start failed"); }
    void OnRoomCreatedOrUpdated(const NetRoomPtr&) override { heard.push_back("room"); }
    void OnRoomJoined(const NetRoomPtr&) override { heard.push_back("joined"); }
    void OnJoinRefused() override { heard.push_back("refused"); }
    void OnJoinFailed() override { heard.push_back("failed"); }
    void OnDisconnected(NetPeer) override { heard.push_back("disconnected"); }
    void OnLocalSceneLoaded(const std::string& scene) override { heard.push_back(scene); }
    void OnRemoteSceneLoaded(NetPeer) override { heard.push_back("remote scene"); }
    void OnBytesReceived(NetPeer, const Bytes& bytes) override { heard.push_back(Format("{0} bytes", bytes.size())); }
    void OnEvent(const GlobalEvent_ReturnToTheFortress&) override { heard.push_back("farewell"); }
    void OnEvent(const Event_OnGetDamage&) override { ADD_FAILURE() << "an entity's event reached a global listener"; }
};
REFLECT(TestLobby, NetListener) {}

class TestWalker : public EntityEventListener<IBossState_Pumpkinhead> {
public:
    static inline int detached = 0;
    static inline int hits = 0;
    int healthChanges = 0;
    int flinches = 0;
    Ref<NetEntity> hitBy;

    void OnAttached() override {
        State().CreatureTransform.Bind(Owner());
        State().SetAnimator(GetComponent<Animator>());
        State().AddCallback("Attributes", [this] { ++healthChanges; });
        GetComponent<Animator>()->triggered.Listen(this, [this](std::string_view) { ++flinches; });
    }
    void OnDetached() override { ++detached; }
    void OnEvent(const Event_OnGetDamage& event) override {
        ++hits;
        hitBy = event.Source();
    }
};
REFLECT(TestWalker, NetBehaviour) {}

// Stands for a slow step of a floor's load, as its generation on a busy machine, and writes down how much the lobby
// had heard when it was made.
class SlowToMake : public Component {
public:
    static constexpr auto kDelay = std::chrono::milliseconds(250);
    static inline std::vector<size_t> heard;

    void OnCreate() override {
        heard.push_back(Scene::FindComponent<TestLobby>()->heard.size());
        std::this_thread::sleep_for(kDelay);
    }
};
REFLECT(SlowToMake, Component) {}

namespace {

constexpr std::string_view kTemplates[] = {"test_walker", "test_hero", "test_warden"};
constexpr std::string_view kScenes[] = {"test_floor", "test_slow_floor"};
// The slow floor takes longer to load than a peer waits for one that has gone silent.
constexpr int kSlowObjects = 20;  // the Rubble of test_slow_floor
constexpr float kSlowPatienceSeconds = 4;
constexpr std::string_view kContent = R"(
AnimatorGraph test_gait:
  floats: speed
  bools: Move
  triggers: GetDamage
  states: {Idle: {}}
template test_walker:
  NetEntity: {state: BossState_Pumpkinhead}
  Animator: {graph: test_gait}
  SpriteRenderer: {}
  TestWalker: {}
template test_hero:
  base: test_walker
  NetEntity: {keepAcrossScenes: true, outlivesSession: true}
template test_warden:
  base: test_walker
  NetEntity: {hostOnly: true}
template test_unlisted:
  base: test_walker
scene test_floor:
  children:
    Guard: {base: test_walker, position: [9, 9]}
scene test_slow_floor:
  children:
    Guard: {base: test_walker, position: [9, 9]}
    Rubble: {repeat: 20, SlowToMake: {}}
)";

class NetworkTest : public PeerTest {
protected:
    NetworkTest() {
        NetRegistry::InstallSchema([](NetRegistry& registry) {
            NetSchemaSetup::EnvironmentSetup(registry);
            registry.templates = {1, kTemplates};
            registry.scenes = {0, kScenes};
        });
        AddContent(kContent);
        lobby = Make<TestLobby>();
        lobby->Owner()->KeepAcrossScenes();
    }

    bool Hears(const std::string& notice) {
        return Await([&] { return RemoveFirst(lobby->heard, notice); });
    }
    bool HasEntities(int count) {
        return Await([&] { return Count(Network::Entities()) == count; });
    }
    void Host() {
        Network::StartHost();
        ASSERT_TRUE(Hears("room"));
    }
    NetRoomPtr FindRoom() {
        Network::StartClient();
        Await([] { return !Network::Rooms().empty(); });
        return Network::Rooms().at(0);
    }
    void Join() {
        Network::JoinRoom(FindRoom(), std::make_shared<WordToken>("open"));
        ASSERT_TRUE(Hears("joined"));
    }
    static Ref<TestWalker> Create(std::string_view name, Vec2 position = {5, 5}) {
        return CustomNetwork::Instantiate(name, position)->GetComponent<TestWalker>();
    }

    // Of every entity: its id, its values, and where its object stands.
    static uint64_t Digest() {
        uint64_t digest = 0;
        for (const Ref<NetEntity>& entity : Network::Entities()) {
            const Vec2 at = entity->Position2D() * 20;
            const std::string facts =
                Format("{0} {1} {2} {3}", entity->OwnerPeer(), entity->Id().serial, RoundToInt(at.x), RoundToInt(at.y));
            digest = HashBytes(Encoded(entity->GetState<NetState>()), HashBytes(AsBytes(facts), digest));
        }
        return digest;
    }

    // Two seconds of moving, hurting, creating and destroying, which leave ten entities.
    void Bustle(int seed) {
        RandomSource random(seed);
        std::deque<Ref<TestWalker>> mine;
        for (int i = 0; i < 10; ++i) mine.push_back(Create("test_walker"));
        int frame = 0;
        Await([&] {
            for (const Ref<TestWalker>& walker : mine) {
                walker->Owner()->Translate(random.InsideUnitCircle() * 0.1f);
                walker->Owner()->Rotate(7);
                walker->State().Attributes.HP_cur = random.Range(0.f, 100.f);
            }
            if (++frame % 10 != 0) return false;
            Network::Destroy(mine.front()->Owner());
            mine.pop_front();
            mine.push_back(Create("test_walker"));
            return frame == 120;
        });
    }

    Ref<TestLobby> lobby;
};

TEST_F(NetworkTest, ThreePeersAgreeOverABadConnectionAndALateJoinerCatchesUp) {
    enum { kDigest = 0, kDone = 3, kAgreed = 6 };
    const auto play = [&](int peer) {
        Bustle(peer);
        Note(kDone + peer) = 1;
        EXPECT_TRUE(Await([&] {
            Note(kDigest + peer) = Digest();
            const bool allDone = Note(kDone) && Note(kDone + 1) && Note(kDone + 2);
            const bool same = Note(kDigest) == Note(kDigest + 1) && Note(kDigest) == Note(kDigest + 2);
            if (allDone && same && Network::Entities().size() == 30) Note(kAgreed) = 1;
            return Note(kAgreed) != 0;
        }));
    };
    for (const int client : {1, 2}) {
        Fork([&] {
            NetSettings::Current() = {.firstPort = NetSettings::Current().firstPort,
                                      .timeoutSeconds = 25,
                                      .impairment = {.loss = 0.1f, .delaySeconds = 0.15f, .jitterSeconds = 0.05f}};
            if (client == 2) AwaitNote(kDone + 1);
            Join();
            ASSERT_TRUE(Hears("test_floor"));
            play(client);
        });
    }
    NetSettings::Current().timeoutSeconds = 25;
    Host();
    Network::LoadScene("test_floor");
    ASSERT_TRUE(Hears("remote scene"));
    play(0);
    AwaitPeers();
}

TEST_F(NetworkTest, AWrongWordIsRefusedAndTheRightOneJoinsUntilTheHostLeaves) {
    Fork([&] {
        const NetRoomPtr room = FindRoom();
        EXPECT_EQ(room->TokenAs<WordToken>()->word, "title");
        EXPECT_EQ(room->connections, 1);
        Network::JoinRoom(room, std::make_shared<WordToken>("Open"));
        ASSERT_TRUE(Hears("refused"));
        EXPECT_TRUE(Network::IsRunning() && !Network::IsConnected());

        Network::JoinRoom(room, std::make_shared<WordToken>("open"));
        ASSERT_TRUE(Hears("joined"));
        EXPECT_EQ(Network::CurrentRoom()->connections, 2);
        Network::SendBytes(NetPeer::host, Bytes(50000));
        ASSERT_TRUE(Await([] { return Network::CurrentRoom()->TokenAs<WordToken>()->word == "renamed"; }));
        Note(0) = 1;
        ASSERT_TRUE(Hears("stopped"));
        EXPECT_EQ(lobby->heard, std::vector<std::string>({"started", "farewell", "disconnected"}));
    });
    Host();
    ASSERT_TRUE(Hears("50000 bytes"));
    Network::CurrentRoom()->TokenAs<WordToken>()->word = "renamed";
    Network::UpdateRoom();
    ASSERT_TRUE(AwaitNote(0));
    Network::Shutdown();
    ASSERT_TRUE(Hears("stopped"));
    EXPECT_FALSE(Network::IsRunning());
    AwaitPeers();
}

TEST_F(NetworkTest, ARoomOutsideTheLocalNetworkIsFoundInTheDirectory) {
    const std::string certificate = DataFolder() + "/certificate.pem";
    const std::string key = DataFolder() + "/key.pem";
    const std::string makeCertificate = Format(
        "openssl req -x509 -newkey ed25519 -nodes -subj /CN=test -addext subjectAltName=IP:127.0.0.1 -out {0} "
        "-keyout {1} 2>/dev/null",
        certificate, key);
    ASSERT_EQ(std::system(makeCertificate.c_str()), 0);
    const pid_t server = Fork([&] {
        backend::Server service({DataFolder() + "/server.db", certificate, key, "127.0.0.1", 0});
        Note(0) = service.Port();
        service.Run();
    });
    ASSERT_TRUE(AwaitNote(0));
    const auto logIn = [&] {
        Backend::UseServer(Format("https://127.0.0.1:{0}", Note(0).load()), files::ReadText(certificate));
        Backend::LoginWithDevice({}, {});
        ASSERT_TRUE(Await(&Backend::IsLoggedIn));
    };
    Fork([&] {
        AwaitNote(1);
        logIn();
        NetSettings::Current().firstPort = 1;  // where no room answers
        Join();
        ASSERT_TRUE(Hears("stopped"));
    });
    logIn();
    Host();
    Note(1) = 1;
    ASSERT_TRUE(Await([] { return !Network::Connections().empty(); }));
    Network::Shutdown();
    std::optional<size_t> listed;
    RoomDirectory::List([&](const std::vector<ListedRoom>& rooms) { listed = rooms.size(); });
    EXPECT_TRUE(Await([&] { return listed == 0u; }));
    Kill(server);
    AwaitPeers();
}

TEST_F(NetworkTest, AFullRoomTurnsAwayAndADroppedClientMakesRoom) {
    const auto stay = [&] {
        Join();
        ASSERT_TRUE(Hears("stopped"));
    };
    Fork(stay);
    Fork(stay);
    Fork([&] {
        AwaitNote(0);
        const NetRoomPtr room = FindRoom();
        Network::JoinRoom(room, std::make_shared<WordToken>("open"));
        ASSERT_TRUE(Hears("failed"));
        Note(1) = 1;
        ASSERT_TRUE(Await([&] { return room->connections == 2; }));
        Note(2) = 1;
        ASSERT_TRUE(Await([&] { return room->connections == 0 && Network::Rooms().empty(); }));
    });
    Host();
    ASSERT_TRUE(Await([] { return Network::Connections().size() == 2; }));
    Note(0) = 1;
    ASSERT_TRUE(AwaitNote(1));
    Network::Disconnect(Network::Connections().front());
    ASSERT_TRUE(AwaitNote(2));
    Network::Shutdown();
    AwaitPeers();
}

TEST_F(NetworkTest, AVanishedClientIsNoticedAndItsEntitiesGo) {
    NetSettings::Current().timeoutSeconds = 3;
    const pid_t client = Fork([&] {
        Join();
        Create("test_hero");
        Idle(60);
    });
    Host();
    ASSERT_TRUE(HasEntities(1));
    const Ref<NetEntity> theirs = Network::Entities().front();
    Kill(client);
    ASSERT_TRUE(Hears("disconnected"));
    EXPECT_FALSE(theirs);
    EXPECT_EQ(TestWalker::detached, 1);
    EXPECT_EQ(Network::CurrentRoom()->connections, 1);
}

TEST_F(NetworkTest, AVanishedHostIsNoticedAndTheOwnHeroStays) {
    NetSettings::Current().timeoutSeconds = 3;
    const pid_t host = Fork([&] {
        Host();
        Create("test_hero");
        Idle(60);
    });
    Join();
    ASSERT_TRUE(HasEntities(1));
    const Ref<NetEntity> theirs = Network::Entities().front();
    const Ref<TestWalker> hero = Create("test_hero");
    const Ref<TestWalker> pet = Create("test_walker");
    EXPECT_FALSE(Create("test_warden")->IsAttached());
    Kill(host);
    ASSERT_TRUE(Hears("stopped"));
    EXPECT_FALSE(theirs || pet);
    EXPECT_FALSE(hero->IsAttached());
}

TEST_F(NetworkTest, ACopyFollowsItsOwner) {
    enum { kSeen, kGlided, kJumped };
    Fork([&] {
        Join();
        ASSERT_TRUE(HasEntities(1));
        const Ref<TestWalker> copy = Network::Entities().front()->GetComponent<TestWalker>();
        EXPECT_EQ(copy->State().Attributes.HP_cur(), 12);
        EXPECT_EQ(copy->healthChanges, 1);
        Network::Destroy(copy->Owner());
        CustomNetwork::DisableReaction(copy->Entity());
        EXPECT_EQ(copy->GetComponent<SpriteRenderer>()->color, colors::kClear);
        Note(kSeen) = 1;

        ASSERT_TRUE(Await([&] { return copy->Position().x > 5.01f; }));
        EXPECT_LT(copy->Position().x, 5.4f);
        const Ref<Animator> animator = copy->GetComponent<Animator>();
        ASSERT_TRUE(Await([&] { return copy->Position().x == 5.5f && copy->flinches == 1; }));
        EXPECT_TRUE(animator->GetBool("Move"));
        EXPECT_FLOAT_EQ(animator->GetFloat("speed"), 1.25f);
        Note(kGlided) = 1;

        ASSERT_TRUE(Await([&] { return copy->Position().x != 5.5f; }));
        EXPECT_EQ(copy->Position().x, 6);
        const auto hit = Event_OnGetDamage::Create(copy->Entity());
        hit->Source = Create("test_walker")->Entity();
        hit->Send();
        ASSERT_TRUE(Await([&] { return !copy; }));
        EXPECT_EQ(TestWalker::hits, 2) << "its own, and the one raised as the entity was destroyed";
    });
    Host();
    ASSERT_TRUE(Await([] { return !Network::Connections().empty(); }));
    const Ref<TestWalker> walker = Create("test_walker");
    walker->State().Attributes.HP_cur = 12;
    CustomNetwork::DisableReaction(walker->Entity());
    EXPECT_EQ(walker->GetComponent<SpriteRenderer>()->color, colors::kWhite);
    ASSERT_TRUE(AwaitNote(kSeen));

    walker->Owner()->SetPosition({5.5f, 5});
    const Ref<Animator> animator = walker->GetComponent<Animator>();
    animator->SetBool("Move", true);
    animator->SetFloat("speed", 1.26f);
    animator->SetTrigger("GetDamage");
    ASSERT_TRUE(AwaitNote(kGlided));

    walker->State().CreatureTransform.Teleport({6, 5});
    ASSERT_TRUE(Await([&] { return TestWalker::hits == 1; }));
    EXPECT_EQ(walker->hitBy->OwnerPeer(), Network::Connections().front());
    Network::Destroy(walker->Owner());
    Event_OnGetDamage::Create(walker->Entity())->Send();
    AwaitPeers();
}

TEST_F(NetworkTest, ASceneLoadTakesEveryPeerAlongWithWhatIsKept) {
    Fork([&] {
        Join();
        const Ref<TestWalker> hero = Create("test_hero");
        const Ref<TestWalker> pet = Create("test_walker");
        ASSERT_TRUE(Hears("test_floor"));
        EXPECT_TRUE(hero->IsAttached() && !pet);
        ASSERT_TRUE(HasEntities(2));
        EXPECT_EQ(Network::Entities().front()->Position2D(), Vec2(9, 9));
        AwaitNote(0);
    });
    Host();
    Create("test_walker");
    ASSERT_TRUE(HasEntities(3));
    Network::LoadScene("test_floor");
    ASSERT_TRUE(Hears("test_floor"));
    Network::Attach(Scene::Find("Guard"));
    ASSERT_TRUE(Hears("remote scene"));
    EXPECT_TRUE(HasEntities(2));
    Note(0) = 1;
    AwaitPeers();
}

// Both peers load a floor that holds each up for longer than the other waits for a silent peer, and the session
// stays. What comes in meanwhile waits for the frame after the load.
TEST_F(NetworkTest, ALoadLongerThanThePatienceKeepsThePeers) {
    NetSettings::Current().timeoutSeconds = kSlowPatienceSeconds;
    Fork([&] {
        Join();
        // It keeps talking until its own load, so that something is on the way all through the host's.
        ASSERT_TRUE(Await(
            [&] {
                Network::SendBytes(NetPeer::host, Bytes(8, 1));
                return Contains(lobby->heard, "test_slow_floor");
            },
            60));
        EXPECT_EQ(Count(SlowToMake::heard), kSlowObjects);
        Idle(0.5);
        EXPECT_TRUE(Network::IsConnected() && Network::Connections().size() == 1) << "the host was taken for gone";
        ASSERT_TRUE(AwaitNote(0));
    });
    Host();
    ASSERT_TRUE(Hears("8 bytes"));
    Network::LoadScene("test_slow_floor");
    ASSERT_TRUE(Hears("test_slow_floor"));
    ASSERT_EQ(Count(SlowToMake::heard), kSlowObjects);
    EXPECT_EQ(std::ranges::count(SlowToMake::heard, SlowToMake::heard.front()), kSlowObjects)
        << "a message was handed out while the floor loaded";
    ASSERT_TRUE(Hears("remote scene"));
    Idle(0.5);
    EXPECT_FALSE(Contains(lobby->heard, "disconnected")) << "the guest was taken for gone";
    EXPECT_EQ(Network::Connections().size(), 1u);
    Note(0) = 1;
    AwaitPeers();
}

TEST_F(NetworkTest, AStrangerWhoSendsRubbishIsDroppedAndTheRoomGoesOn) {
    Host();
    const ENetAddress address = LocalAddress(true, Network::CurrentRoom()->port);
    RandomSource random(3);
    UdpSocket socket(true);
    for (int kind = 0; kind < 16; ++kind) {
        Bytes rubbish(random.Range(1, 600));
        for (uint8_t& byte : rubbish) byte = static_cast<uint8_t>(random.Next());
        rubbish[0] = kind;
        socket.Send(address, rubbish);
        const auto stranger = NetTransport::Dial({.loopbackOnly = true}, *Network::CurrentRoom(), address);
        ASSERT_TRUE(Await(
            [&] {
                stranger->Poll();
                while (const auto arrival = stranger->Next())
                    stranger->Send(NetPeer::host, NetDelivery::reliable, rubbish);
                return !stranger->HasPeers();
            },
            5));
    }
    EXPECT_TRUE(Network::IsConnected() && Network::Connections().empty());
}

// A process held up for seconds, as by a floor that loads on a slow machine, takes in acknowledgements that waited for
// it. They say nothing of the link, and a datagram lost afterwards must still be sent again in good time.
TEST_F(NetworkTest, APeerHeldUpForSecondsStillResendsSoon) {
    const NetSettings settings{.firstPort = NetSettings::Current().firstPort, .loopbackOnly = true};
    const RoomKeys keys;
    const auto host = NetTransport::Listen(settings, keys, [](ByteSpan) { return std::optional<Bytes>(); });
    const auto client = NetTransport::Dial(settings, {.publicKey = keys.PublicKey()}, LocalAddress(true, host->Port()));
    NetPeer guest = NetPeer::none;
    const Bytes message(100, 7);
    // The host sends all the while, and hears at once; the client may be held up.
    const auto run = [&](double seconds, bool clientRuns) {
        for (const double end = NetNow() + seconds; NetNow() < end;) {
            host->Poll();
            while (const auto arrival = host->Next()) {
                if (arrival->kind == NetTransport::Arrival::Kind::connected) guest = arrival->peer;
            }
            host->Send(guest, NetDelivery::reliable, message);
            host->Flush();
            if (clientRuns) {
                client->Poll();
                while (client->Next()) {
                }
                client->Send(NetPeer::host, NetDelivery::reliable, message);
                client->Flush();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    };
    run(1, true);
    ASSERT_NE(guest, NetPeer::none);
    run(3, false);
    client->Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    host->Poll();
    ASSERT_TRUE(client->HasPeers() && host->HasPeers());
    EXPECT_LE(client->ResendSeconds(NetPeer::host), settings.timeoutSeconds / 8);
    EXPECT_GT(client->ResendSeconds(NetPeer::host), 0);
}

// A guest held up for longer than the list waits for a silent room, as a busy machine can hold a guest that is typing a
// password again, asked nothing meanwhile: the room that answered every query stays listed and open. It goes once
// queries go unanswered.
TEST_F(NetworkTest, AListThatWasHeldUpKeepsARoomThatNeverFailedToAnswer) {
    const NetSettings settings{.firstPort = NetSettings::Current().firstPort, .loopbackOnly = true};
    const NetRegistry registry = NetRegistry::FromSchema();
    const NetRoom room{.id = "held", .connections = 1, .maxConnections = 2, .port = settings.firstPort};
    NetWriter description;
    wire::WriteRoom(description, room, registry);
    RoomAdvert advert;
    advert.Publish(room, description.Data());
    const RoomKeys keys;
    const auto host = NetTransport::Listen(settings, keys, [&](ByteSpan datagram) { return advert.Answer(datagram); });
    RoomFinder finder(settings, registry);
    ASSERT_TRUE(Await([&] {
        host->Poll();
        finder.Update();
        return !finder.Rooms().empty();
    }));
    // From here on the host answers nothing, so no answer waits for the finder after its hold-up.
    const NetRoomPtr listed = finder.Rooms().front();

    std::this_thread::sleep_for(std::chrono::milliseconds(4500));
    finder.Update();
    ASSERT_EQ(finder.Rooms().size(), 1u) << "the room was taken for gone";
    EXPECT_EQ(finder.Rooms().front(), listed);
    EXPECT_EQ(listed->connections, 1);

    const double silentFrom = NetNow();
    EXPECT_TRUE(Await([&] {
        finder.Update();
        return finder.Rooms().empty();
    }));
    EXPECT_GT(NetNow() - silentFrom, 2) << "queries that went out after the hold-up were not waited for";
    EXPECT_EQ(listed->connections, 0);
}

// On a link whose round trip is longer than the first wait before a resend, as on a poor mobile link, one message
// that happens to be lost at every try must not end a connection over which everything else still arrives: a peer is
// gone only when it has been silent for the timeout.
TEST_F(NetworkTest, ASlowLossyLinkKeepsItsPeersWhileTheyAnswer) {
    const NetSettings hosting{.firstPort = NetSettings::Current().firstPort, .timeoutSeconds = 4, .loopbackOnly = true};
    NetSettings dialling = hosting;
    dialling.impairment = {.loss = 0.25f, .delaySeconds = 0.4f};
    const RoomKeys keys;
    std::unique_ptr<NetTransport> host, client;
    NetPeer guest = NetPeer::none;
    bool dialled = false;
    int heardByHost = 0, heardByClient = 0;
    const Bytes message(100, 7);
    // Both send all the while.
    const auto turn = [&] {
        host->Poll();
        while (const auto arrival = host->Next()) {
            if (arrival->kind == NetTransport::Arrival::Kind::connected) guest = arrival->peer;
            heardByHost += arrival->kind == NetTransport::Arrival::Kind::message;
        }
        host->Send(guest, NetDelivery::reliable, message);
        host->Flush();
        client->Poll();
        while (const auto arrival = client->Next()) {
            dialled = dialled || arrival->kind == NetTransport::Arrival::Kind::connected;
            heardByClient += arrival->kind == NetTransport::Arrival::Kind::message;
        }
        client->Send(NetPeer::host, NetDelivery::reliable, message);
        client->Flush();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    };
    // False once either has given the other up.
    const auto exchange = [&](double seconds) {
        for (const double end = NetNow() + seconds; NetNow() < end;) {
            turn();
            if (!client->HasPeers() || !host->HasPeers()) return false;
        }
        return true;
    };
    // A handshake may be lost whole on such a link, and the player tries again, here with a room of its own so that a
    // late half of the last handshake is no guest.
    for (int attempt = 0; attempt < 3 && !(dialled && guest != NetPeer::none); ++attempt) {
        client.reset();
        host = NetTransport::Listen(hosting, keys, [](ByteSpan) { return std::optional<Bytes>(); });
        client = NetTransport::Dial(dialling, {.publicKey = keys.PublicKey()}, LocalAddress(true, host->Port()));
        guest = NetPeer::none;
        dialled = false;
        while (client->HasPeers() && !(dialled && guest != NetPeer::none)) turn();
    }
    ASSERT_TRUE(dialled && guest != NetPeer::none);
    EXPECT_TRUE(exchange(10)) << "a peer was given up after the host had heard " << heardByHost << " and the client "
                              << heardByClient;
    EXPECT_GT(std::min(heardByHost, heardByClient), 100);
}

// The guest's acknowledgement of the host's welcome may be lost again and again on a poor link, while everything else
// arrives. The host, which has not heard it, answers none of the guest's messages meanwhile. The guest must take the
// host's welcome, sent again, for a sign that the host is there, and the host must keep a guest that it hears, or each
// gives the other up for silent once no acknowledgement has come through for the timeout.
TEST_F(NetworkTest, AGuestStaysWhileTheHostRepeatsAWelcomeWhoseAcknowledgementIsLost) {
    const NetSettings settings{
        .firstPort = NetSettings::Current().firstPort, .timeoutSeconds = 2.5f, .loopbackOnly = true};
    const RoomKeys keys;
    const auto host = NetTransport::Listen(settings, keys, [](ByteSpan) { return std::optional<Bytes>(); });
    UdpSocket tap(true);
    const auto client = NetTransport::Dial(settings, {.publicKey = keys.PublicKey()}, tap.Address());
    const ENetAddress hostAddress = LocalAddress(true, host->Port());
    std::optional<ENetAddress> guestAddress;
    NetPeer guest = NetPeer::none;
    std::optional<double> dialledAt;
    int heardByHost = 0, acknowledgementsLost = 0;
    // What the guest sends right after the host's word reaches it carries its acknowledgements of that word: those are
    // lost until the host has stopped waiting for one, or for twice the timeout. Nothing else is.
    const auto turn = [&] {
        host->Poll();
        while (const auto arrival = host->Next()) {
            if (arrival->kind == NetTransport::Arrival::Kind::connected) guest = arrival->peer;
            heardByHost += arrival->kind == NetTransport::Arrival::Kind::message;
        }
        host->Send(guest, NetDelivery::reliable, Bytes(100, 7));
        host->Flush();
        bool hostSpoke = false;
        for (std::optional<UdpSocket::Datagram> datagram; (datagram = tap.Receive());) {
            if (SameAddress(datagram->address, hostAddress)) {
                hostSpoke = guestAddress.has_value();
                if (guestAddress) tap.Send(*guestAddress, datagram->data);
            } else {
                guestAddress = datagram->address;
                tap.Send(hostAddress, datagram->data);
            }
        }
        client->Poll();
        while (const auto arrival = client->Next()) {
            if (arrival->kind == NetTransport::Arrival::Kind::connected) dialledAt = NetNow();
        }
        client->Send(NetPeer::host, NetDelivery::reliable, Bytes(100, 7));
        client->Flush();
        const bool losing = dialledAt && guest == NetPeer::none && NetNow() < *dialledAt + 2 * settings.timeoutSeconds;
        for (std::optional<UdpSocket::Datagram> datagram; (datagram = tap.Receive());) {
            if (SameAddress(datagram->address, hostAddress)) {
                if (guestAddress) tap.Send(*guestAddress, datagram->data);
                continue;
            }
            guestAddress = datagram->address;
            if (losing && hostSpoke) {
                ++acknowledgementsLost;
            } else {
                tap.Send(hostAddress, datagram->data);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    for (const double end = NetNow() + 5; !dialledAt && NetNow() < end;) turn();
    ASSERT_TRUE(dialledAt);
    for (const double end = *dialledAt + 3 * settings.timeoutSeconds; NetNow() < end && client->HasPeers();) turn();
    EXPECT_GT(acknowledgementsLost, 2) << "the host's welcome was not sent again";
    EXPECT_TRUE(client->HasPeers()) << "the guest gave the host up after " << NetNow() - *dialledAt << " s";
    EXPECT_NE(guest, NetPeer::none);
    EXPECT_GT(heardByHost, 0);
}

// A handshake that had to be sent again leaves the library counting the silence from its first try. Counted from
// then, a connection made late within the timeout, over a link whose round trip is longer than the first wait before
// a resend, would end at the first resend of its first message, before any answer could come.
TEST_F(NetworkTest, AConnectionMadeLateWithinTheTimeoutOutlivesItsFirstResend) {
    const NetSettings hosting{.firstPort = NetSettings::Current().firstPort, .timeoutSeconds = 8, .loopbackOnly = true};
    NetSettings dialling = hosting;
    dialling.impairment = {.delaySeconds = 0.6f};
    const RoomKeys keys;
    const auto host = NetTransport::Listen(hosting, keys, [](ByteSpan) { return std::optional<Bytes>(); });
    const auto client = NetTransport::Dial(dialling, {.publicKey = keys.PublicKey()}, LocalAddress(true, host->Port()));
    NetPeer guest = NetPeer::none;
    bool dialled = false;
    const auto serve = [&](NetTransport& side) {
        side.Poll();
        while (const auto arrival = side.Next()) {
            if (arrival->kind != NetTransport::Arrival::Kind::connected) continue;
            if (&side == host.get()) {
                guest = arrival->peer;
            } else {
                dialled = true;
            }
        }
    };
    const auto sleep = [] { std::this_thread::sleep_for(std::chrono::milliseconds(5)); };
    // Until the guest's link stands and it has asked to connect...
    for (const double end = NetNow() + 5; client->LibraryBytesSent() == 0 && NetNow() < end; sleep()) {
        serve(*host);
        serve(*client);
    }
    ASSERT_GT(client->LibraryBytesSent(), 0u);
    // ...then the host is held up while the guest asks again, until the welcome can come only late in the timeout.
    for (const double end = NetNow() + 6.9; NetNow() < end; sleep()) serve(*client);
    ASSERT_FALSE(dialled);
    const Bytes message(100, 7);
    // The host has no peer until the guest's request reaches it.
    const auto bothThere = [&] { return client->HasPeers() && (guest == NetPeer::none || host->HasPeers()); };
    for (const double end = NetNow() + 3; NetNow() < end && bothThere(); sleep()) {
        serve(*host);
        host->Send(guest, NetDelivery::reliable, message);
        host->Flush();
        serve(*client);
        client->Send(NetPeer::host, NetDelivery::reliable, message);
        client->Flush();
    }
    EXPECT_TRUE(dialled && guest != NetPeer::none);
    EXPECT_TRUE(client->HasPeers());
    EXPECT_TRUE(host->HasPeers());
}

// Over a link this slow the handshake, the challenge, the request and the welcome take longer together than the
// timeout, though the host is never silent for long.
TEST_F(NetworkTest, AJoinOverASlowLinkGoesOnWhileTheHostAnswers) {
    NetSettings::Current().timeoutSeconds = 4;
    Fork([&] {
        NetSettings::Current().impairment = {.delaySeconds = 0.8f};
        Network::JoinRoom(FindRoom(), std::make_shared<WordToken>("open"));
        ASSERT_TRUE(Await([&] { return Contains(lobby->heard, "joined") || Contains(lobby->heard, "failed"); }));
        EXPECT_TRUE(Contains(lobby->heard, "joined"));
        Note(0) = 1;
    });
    Host();
    ASSERT_TRUE(AwaitNote(0));
    AwaitPeers();
}

TEST_F(NetworkTest, AHostWithoutAFreePortFailsToStartAndCanTryAgain) {
    std::vector<std::unique_ptr<NetTransport>> others;
    others.reserve(NetSettings::kPortCount);
    const NetSettings settings{.firstPort = NetSettings::Current().firstPort, .loopbackOnly = true};
    const RoomKeys keys;
    for (int i = 0; i < NetSettings::kPortCount; ++i) others.push_back(NetTransport::Listen(settings, keys, {}));
    Network::StartHost();
    ASSERT_TRUE(Hears("start failed"));
    EXPECT_FALSE(Network::IsRunning());
    others.pop_back();
    Host();
    Network::ShutdownNow();
    EXPECT_TRUE(Contains(lobby->heard, "stopped"));
    Host();
}

// Every test that hosts, whatever its fixture, keeps to ports of its own: tests side by side, other suites and the game
// may all be hosting on this machine.
class HostAloneTest : public WorldTest {};

TEST_F(HostAloneTest, StartsWhileTheGamesOwnPortsAreHeld) {
    std::vector<std::unique_ptr<NetTransport>> others;
    const RoomKeys keys;
    try {
        while (others.size() < NetSettings::kPortCount)
            others.push_back(NetTransport::Listen({.loopbackOnly = true}, keys, {}));
    } catch (const std::runtime_error&) {
        // another process holds the rest
    }
    Network::StartHost();
    EXPECT_TRUE(RunUntil(Network::IsConnected));
}

TEST_F(NetworkTest, SpawningFallsBackToALocalCopy) {
    const Ref<TestWalker> offline = Create("test_walker");
    EXPECT_FALSE(offline->IsAttached());
    EXPECT_THROW(Event_OnRoll::Create(offline->Entity()), std::logic_error);
    EXPECT_THROW(Event_OnRoll::Create(Ref<NetEntity>()), std::invalid_argument);
    EXPECT_FALSE(CustomNetwork::Instantiate("test_gait", {}));
    EXPECT_TRUE(Warnings().empty());

    Host();
    EXPECT_TRUE(Create("test_walker")->IsOwner());
    EXPECT_FALSE(Create("test_unlisted")->IsAttached());
    ASSERT_EQ(Warnings().size(), 1u);
    EXPECT_NE(Warnings()[0].find("Cannot instantiate object: test_unlisted\nException: "), std::string::npos);
}

TEST_F(NetworkTest, ADisabledBehaviourMissesEventsAndADelayedDestructionDetaches) {
    Host();
    const Ref<TestWalker> walker = Create("test_walker");
    Create("test_walker");
    for (const bool enabled : {true, false, true}) {
        walker->SetEnabled(enabled);
        EXPECT_TRUE(Event_OnGetDamage::Create(walker->Entity())->Send());
        RunFrames(2);
    }
    EXPECT_EQ(TestWalker::hits, 2);

    Network::DestroyAfter(walker->Owner(), 1);
    RunFor(0.9f);
    EXPECT_TRUE(walker);
    RunFor(0.2f);
    EXPECT_FALSE(walker);
    EXPECT_EQ(TestWalker::detached, 1);
}

}  // namespace
}  // namespace gloam
