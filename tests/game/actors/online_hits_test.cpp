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
        const Ref<NetEntity> entity = monster->Owner()->AddComponent<NetEntity>();
        entity->state = "CreatureState";
        monster->Owner()->SetName("Skeleton");
        Network::Attach(monster->Owner());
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

}  // namespace
}  // namespace gloam
