/*
 * Plays one kill across two peers: the host spawns a monster and kills it, while the forked client
 * spawns its own hero, waits for its copy of the monster to vanish and checks the hero's score.
 * Note 0 ties the two together, holding back the kill until the client has seen the copy.
 */
#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/coop/open_room.h"
#include "game/core/game_manager.h"
#include "game/player/player_controller.h"
#include "platform/replication/network.h"
#include "support/peer_test.h"

namespace gloam {

namespace {

using ProxyDeathTest = PeerTest;

// A monster dies on its owner alone, but every peer's heroes earn the score for it.
TEST_F(ProxyDeathTest, AClientsHeroScoresForAMonsterThatDiesOnTheHost) {
    LoadScene("test_arena");
    // Any names of the table of networked templates will do.
    AddContent(
        "template CharacterWizard_RM: {base: monster, NetEntity: {state: CreatureState}, CreatureNetworkController: {},"
        " Mob: {hpMax: 100, mobPrice: 90, useLevelBonuses: false}}");
    AddContent("template CharacterArcher_RM: {base: hero, NetEntity: {state: CharacterState}}");
    Make<OpenRoom>();
    RunFrames(2);

    Fork([&] {
        ASSERT_TRUE(JoinTheFirstRoom(*this));
        ASSERT_TRUE(Await(Network::IsConnected));
        const Ref<Character> guest =
            Network::Instantiate(Content::Template("CharacterArcher_RM"), {2, 2})->GetComponent<Character>();
        GameManager::Instance->Player_Add(guest);
        Ref<Mob> copy;
        // The lookup is repeated inside the condition, since the copy appears only once the host's
        // monster has reached this peer.
        ASSERT_TRUE(Await([&] { return static_cast<bool>(copy = Scene::FindComponent<Mob>()); }));
        // The price is read while the copy lives, because the reference is empty afterwards.
        const int price = copy->mobPrice;
        Note(0) = 1;
        ASSERT_TRUE(Await([&] { return !copy; }));
        EXPECT_GT(price, 0);
        // A hero earns a tenth of the price, so 90 would give 9.
        EXPECT_EQ(guest->Player()->GetScore(), price / 10);
    });

    Network::StartHost();
    ASSERT_TRUE(Await(Network::IsConnected));
    const Ref<Mob> monster =
        Network::Instantiate(Content::Template("CharacterWizard_RM"), {10, 7})->GetComponent<Mob>();
    monster->Init();
    ASSERT_TRUE(AwaitNote(0));
    monster->SetDamage({.dmg = 1000, .notPlayerDamage = true});
    AwaitPeers();
    EXPECT_FALSE(monster);
}

}  // namespace
}  // namespace gloam
