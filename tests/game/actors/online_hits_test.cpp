#include "game/actors/actor_test.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

// The host owns the monster. The hero is no entity, so like another peer's it is not decided here.
class OnlineHitsTest : public ActorTest {
protected:
    void SetUp() override {
        EXPECT_FALSE(Controller::networkArrowSpawn());
        Network::StartHost();
        ASSERT_TRUE(RunUntil(Network::IsConnected));
        // Any name of the table of networked templates will do.
        AddContent(
            "template CharacterWizard_RM: {base: monster, NetEntity: {state: CreatureState}, Mob: {hpMax: 100, "
            "useLevelBonuses: false}}");
        monster =
            Network::Instantiate(Content::Template("CharacterWizard_RM"), kCentre + Vec2{1, 0})->GetComponent<Mob>();
        monster->Init();
    }
};

TEST_F(OnlineHitsTest, EachHitIsAppliedByOnePeer) {
    EXPECT_TRUE(Controller::networkArrowSpawn());
    const Hit poison{.dmg = 10, .critical = 0, .notPlayerDamage = true, .source = DebuffOf(DebuffTypes::Poison)};
    monster->SetDamage({.dmg = 10, .source = hero->ctrl});
    EXPECT_EQ(monster->HP, 100) << "the attacker's peer applies it";
    monster->SetDamage(poison);
    EXPECT_EQ(monster->HP, 90) << "the victim's owner applies it";
    hero->SetDamage(poison);
    hero->SetDamage({.dmg = 10, .source = monster->ctrl});
    EXPECT_EQ(hero->HP, 100) << "only its owner changes a creature's health";
}

// A monster that every peer fights a copy of is no entity on purpose, and says nothing of it; one of a networked kind
// that has lost its entity is a fault that the log names.
TEST_F(OnlineHitsTest, OnlyAMonsterMeantToBeAnEntityIsAnErrorWithoutOne) {
    for (const char* boss : {"BossSlime", "BossGhost", "BossPaladin"}) {
        Spawn<Mob>(boss, kCentre + Vec2{0, 3})->Init();
        EXPECT_THAT(TakeErrors(), testing::IsEmpty()) << boss;
    }
    AddContent("template test_unlisted_rat: {base: Rat, NetEntity: remove, CreatureNetworkController: remove}");
    const Ref<Mob> rat = Spawn<Mob>("test_unlisted_rat", kCentre + Vec2{0, -3});
    rat->Init();
    EXPECT_THAT(TakeErrors(),
                testing::ElementsAre(testing::HasSubstr(rat->Owner()->Name() + " has no network entity")));
}

}  // namespace
}  // namespace gloam
