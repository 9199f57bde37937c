#include "game/actors/mob.h"
#include "game/coop/open_room.h"
#include "game/core/file_based_prefs.h"
#include "game/generation/generation.h"
#include "game/world_objects/container.h"
#include "platform/replication/network.h"
#include "support/peer_test.h"

namespace gloam {

namespace {

// The host has built a floor and opened a room; a guest waits elsewhere, with a monster and a crate of his own.
class OnlineRestartTest : public PeerTest {
protected:
    void SetUp() override {
        PeerTest::SetUp();
        // Any names of the table of networked templates will do.
        AddContent(
            "template CharacterWizard_RM: {base: monster, NetEntity: {state: CreatureState}, "
            "CreatureNetworkController: {}, Mob: {hpMax: 100, useLevelBonuses: false}}");
    }

    template <class T>
    static Ref<T> FindOf(bool own) {
        for (const Ref<T>& each : Scene::FindComponents<T>()) {
            const Ref<NetEntity> entity = each->template GetComponentInParent<NetEntity>();
            if (entity && entity->IsAttached() && entity->IsOwner() == own) return each;
        }
        return {};
    }
};

// A restart takes the monsters and containers that the host owns from every peer, and leaves the guest's own on both.
TEST_F(OnlineRestartTest, TheHostTakesItsOwnFromEveryPeerAndLeavesTheGuestsOwn) {
    Fork([&] {
        LoadScene("test_arena");
        ASSERT_TRUE(JoinTheFirstRoom(*this));
        ASSERT_TRUE(Await(Network::IsConnected));
        const Ref<SceneObject> monster = Network::Instantiate(Content::Template("CharacterWizard_RM"), {2, 2});
        const Ref<SceneObject> crate = Network::Instantiate(Content::Template("Box3"), {4, 2});
        Ref<Mob> hostsMonster;
        Ref<Container> hostsCrate;
        ASSERT_TRUE(Await([&] {
            hostsMonster = FindOf<Mob>(false);
            hostsCrate = FindOf<Container>(false);
            return hostsMonster && hostsCrate;
        }));
        Note(0) = 1;
        EXPECT_TRUE(Await([&] { return !hostsMonster && !hostsCrate; }));
        EXPECT_TRUE(monster);
        EXPECT_TRUE(crate);
        Note(1) = 1;
    });

    FileBasedPrefs::SetInt("helloWorld", 1);
    FileBasedPrefs::SetString("loc", "floor_catacombs");
    Random::MakeRepeatable(1);
    LoadScene("floor_catacombs");
    Make<OpenRoom>();
    Network::StartHost();
    ASSERT_TRUE(Await(Network::IsConnected));
    Network::Instantiate(Content::Template("CharacterWizard_RM"), {6, 6});
    Network::Instantiate(Content::Template("Box3"), {7, 6});
    Ref<Mob> guestsMonster;
    Ref<Container> guestsCrate;
    ASSERT_TRUE(Await([&] {
        guestsMonster = FindOf<Mob>(false);
        guestsCrate = FindOf<Container>(false);
        return guestsMonster && guestsCrate && Note(0) != 0;
    }));

    Generation::Instance->RestartGeneration();
    EXPECT_TRUE(guestsMonster);
    EXPECT_TRUE(guestsCrate);
    ASSERT_TRUE(AwaitNote(1));
    EXPECT_TRUE(guestsMonster);
    AwaitPeers();
}

// The party is sent the floor as it gathers, and a guest builds only the first floor that it is sent: a layout with
// no room for the stairs is given up, both times, before the host waits for anyone.
TEST_F(OnlineRestartTest, ALayoutWithNoRoomForTheStairsIsGivenUpBeforeThePartyIsSentIt) {
    AddContent(R"(
scene one_room:
  base: floor_catacombs
  children: {GameManager/Generation: {GenerationManager: {roomsCount: 1}}})");
    Fork([&] {
        LoadScene("test_arena");
        ASSERT_TRUE(JoinTheFirstRoom(*this));
        ASSERT_TRUE(Await(Network::IsConnected));
        Note(1) = 1;
        ASSERT_TRUE(AwaitNote(0));
    });

    FileBasedPrefs::SetInt("helloWorld", 1);
    FileBasedPrefs::SetString("loc", "one_room");
    Make<OpenRoom>();
    Network::StartHost();
    ASSERT_TRUE(AwaitNote(1));
    Random::MakeRepeatable(1);
    LoadScene("one_room");
    EXPECT_EQ(std::ranges::count(Warnings(), std::string("!!! WARNING: BAD GENERATION")), 2);
    EXPECT_TRUE(Scene::IsLoadPending());
    Note(0) = 1;
    AwaitPeers();
}

}  // namespace

}  // namespace gloam
