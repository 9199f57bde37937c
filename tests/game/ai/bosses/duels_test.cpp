// Whole fights against the champions and the masters of the lairs.
#include "game/ai/bosses/boss_test.h"
#include "game/world_objects/container.h"
#include "game/world_objects/uo_move_to_location.h"
#include "platform/animation/animator_graph.h"
#include "platform/physics/physics.h"

namespace gloam {
namespace {

// The parameter of one run. `unused` names the animator states which this boss is not expected to
// enter; every other state of its graph except "Stun" has to be seen before the fight ends.
struct Duel {
    std::string name;  // of a lair, or of a champion
    std::set<std::string> unused{};

    // The prefix decides both how the boss is met and what its death must bring: a lair is visited
    // as a scene and has to open afterwards, while a champion is faced without one.
    bool InLair() const { return name.starts_with("_miniBoss_"); }
    // GoogleTest finds this by argument-dependent lookup and prints the name for a failed duel,
    // where it would otherwise dump the bytes of the struct.
    friend void PrintTo(const Duel& duel, std::ostream* out) { *out << duel.name; }
};

class Duels : public BossTest, public testing::WithParamInterface<Duel> {
protected:
    // In seconds. A boss whose `staing` stays 0 for longer than this counts as stuck in its
    // current state.
    static constexpr float kLongestAction = 8;

    // The names come from the first layer of the boss's own graph, not from a list kept here, so a
    // state added to the graph is demanded by the duel at once, unless it is entered in `unused`.
    std::set<std::string> AllStates() const {
        std::set<std::string> names;
        for (const auto& state : boss->anim->graph->Layers().front().states) names.insert(state.name);
        std::erase_if(names,
                      [](const std::string& name) { return name == "Stun" || GetParam().unused.contains(name); });
        return names;
    }

    // The hero keeps turning up somewhere else in the boss's sight.
    void MoveHero() {
        // Six places in ten lie within 1.1 to 3 of the boss, the rest within 3 to 7, so that both
        // its close and its far moves get their chance.
        const float distance = dice_.Value() < 0.6f ? dice_.Range(1.1f, 3.f) : dice_.Range(3.f, 7.f);
        const Vec2 place = boss->Position2D() + Vec2::FromAngle(dice_.Range(0.f, 360.f)) * distance;
        // A place behind an obstacle or too tight for a circle of radius 0.35 is dropped without a
        // second try; the hero then stays where he is until the next call.
        if (!boss->ObstacleToTarget(place, true) && !Physics::OverlapCircle(place, 0.35f, boss->obstaclesLayer))
            hero->Owner()->SetPosition(place);
    }

    // Lets the two fight with the boss held at one share of its health, and takes the states it
    // shows out of `unseen`. The set is passed by reference, so what one round leaves over is what
    // the next one looks for.
    void Spar(std::set<std::string>& unseen, float health, float seconds) {
        const auto tick = [&] {
            // Both healths are restored on every tick. Otherwise the exchange of blows could end
            // the round early, or carry the boss out of the range of health that this round is
            // about.
            SetHealth(health);
            hero->HP = hero->HP_max();
            if (dice_.Value() < 0.012f) MoveHero();
            // The moment is renewed as long as `staing` is not 0, so the difference below measures
            // one unbroken stretch at 0. The name of the state is kept even if the boss gets free
            // later, and the test's final check still finds it.
            if (boss->staing != 0) lastFree_ = Time::Now();
            if (Time::Now() - lastFree_ > kLongestAction) stuckIn_ = boss->anim->CurrentState().name;
        };
        unseen = Missed(unseen, seconds, tick);
    }

    // Valid only after the boss of a lair has been slain and some time has run. The way out is
    // also looked for before the fight, where it must be absent, so finding it here shows that it
    // came in between.
    void ExpectLairToOpen() {
        EXPECT_TRUE(Scene::FindComponent<UO_Move_to_Location>());
        EXPECT_EQ(Prefs::GetInt("monsterHunter"), 1);
        EXPECT_GE(Scene::Find("Heart")->GetComponentsInChildren<Container>().size(), 2u);
    }

    // The fixed seed gives the hero the same sequence of draws in every duel.
    RandomSource dice_{7};
    // These two last through all the rounds of a duel, and start afresh with the next, since
    // GoogleTest builds a new fixture for each parameter.
    float lastFree_ = 0;
    std::string stuckIn_;
};

// The rounds go from full health down to 0.3 because some moves may appear only in a weakened
// boss. They allow 200 + 100 + 100 + 900 = 1300 seconds in all, the most of it at the lowest
// health, where whatever is still unseen has its last chance.
TEST_P(Duels, ShowEveryMoveAndEndInAReward) {
    GetParam().InLair() ? Visit(GetParam().name) : Face(GetParam().name);
    EXPECT_FALSE(Scene::FindComponent<UO_Move_to_Location>());
    EXPECT_NE(body->creatureLocalizedName.Text(), "");

    std::set<std::string> unseen = AllStates();
    Spar(unseen, 1, 200);
    // With the counter already at its limit, one more point should be enough. The call is repeated
    // until it returns true; each refusal moves the hero, and the comma expression then yields
    // false, so that the waiting goes on for up to 20 seconds.
    boss->dmg_limit_curValue = boss->dmg_limit;
    RunUntil([&] { return boss->AddDamageLimitValue(1) || (MoveHero(), false); }, 20);
    for (const float health : {0.7f, 0.5f}) Spar(unseen, health, 100);
    Spar(unseen, 0.3f, 900);
    // Compared with an empty set, and not asked whether it is empty, so that a failure prints the
    // names of the missing states.
    EXPECT_EQ(unseen, std::set<std::string>());
    EXPECT_EQ(stuckIn_, "");

    // Counted while the boss still lives: the check is on what it carries into the fight, whatever
    // its death does with the list.
    const size_t loot = body->dropedGo.size();
    Slay();
    RunFor(3);
    EXPECT_FALSE(body->alive);
    EXPECT_GT(loot, 0u);
    if (GetParam().InLair()) ExpectLairToOpen();
}

// Each of the two forms of the pumpkin head has states which the other does not enter, so the
// moves of one serve as the `unused` set of the other.
const std::set<std::string> kHuntersOwn{"Hop", "HopAndShoot", "Bite", "Breathe", "Shoot", "Volley", "Lob"};
const std::set<std::string> kKillersOwn{"Spikes", "Reap", "Spin", "SickleLash"};
// Takes the set by value and adds to the copy, so the shared constants stay as they are. A name
// that is in both goes in once.
std::set<std::string> Joined(std::set<std::string> states, std::initializer_list<std::string> more) {
    states.insert(more);
    return states;
}
// A champion never changes: the butcher stays in his first phase, and the pumpkin head fights as what he becomes at
// once, without summoning; as a hunter he never lashes out from afar.
const std::set<std::string> kButchersSecondPhase{
    "Prowl",      "Rage",       "HopBack",    "Dash", "DashThrow", "DashWait", "DashEnd",       "ChainAxe",
    "ChainBlade", "ChainLunge", "ChainWhirl", "Leap", "Fireballs", "FireChop", "LungeAndCarve", "Crash"};
// Built from the 7 names of `kHuntersOwn` and 2 more, 9 in all. Constants of one file are
// initialised from top to bottom, so the sets and `Joined` have to stay above these lines.
const std::set<std::string> kKillerChampionLacks = Joined(kHuntersOwn, {"Summon", "Spikes"});
const std::set<std::string> kHunterChampionLacks = Joined(kKillersOwn, {"Summon", "Lash"});

// The last argument names each run by what follows the first underscore: "_miniBoss_JACK" becomes
// "miniBoss_JACK" and "Hero_Butcher" becomes "Butcher". GoogleTest needs these names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Bosses, Duels,
    testing::Values(Duel{"_miniBoss_BUTCHER", {"Crash"}}, Duel{"_miniBoss_DARK_WIZ"},
                    Duel{"_miniBoss_GIANT_SPIDER", {"DashLeft", "DashBack"}}, Duel{"_miniBoss_JACK", kHuntersOwn},
                    Duel{"_miniBoss_JACK_Hunter", kKillersOwn}, Duel{"Hero_Butcher", kButchersSecondPhase},
                    Duel{"Hero_JackKiller", kKillerChampionLacks}, Duel{"Hero_JackHunter", kHunterChampionLacks},
                    Duel{"Hero_SkeletonGiant"}, Duel{"Hero_ZombieGuardian", {"Rally"}}),
    [](const auto& test) { return test.param.name.substr(test.param.name.find('_', 1) + 1); });

// One trigger may be listed at several distances, as "axeAttack" is at 1.2 and 2.8, to try the
// near and the far end of its reach.
struct Blow {
    const char* trigger;
    float distance;  // at which the boss chooses it
};

class Blows : public BossTest {
protected:
    // The boss's brain is off, so only the clip acts.
    void ExpectToLand(
        std::string_view kind, float frontAngle, std::initializer_list<Blow> blows,
        const std::function<void()>& prepare = [] {}) {
        Face(kind);
        RunFor(2.6f);
        boss->SetEnabled(false);
        // Runs once, after the brain is off and before the first blow, so what it sets in the
        // animator holds for the whole list.
        prepare();
        for (const Blow& blow : blows) {
            // The pause stands before the hero is healed and placed, so that the tail of the
            // previous blow is over by the time the new one is measured.
            RunFor(2.5f);
            boss->MoveTo(kStart);
            boss->Owner()->SetPosition(kStart);
            // `frontAngle` is where the front of the figure lies in its own frame. Turning the
            // boss by the opposite angle points that front along +x, where the hero is put: for
            // the spider -90 gives a turn of 90, and 90 - 90 = 0.
            boss->Owner()->SetAngle(-frontAngle);
            hero->Owner()->SetPosition(kStart + Vec2(blow.distance, 0));
            hero->HP = hero->HP_max();
            boss->anim->SetTrigger(blow.trigger);
            // A blow has two duties: it leaves the hero unhurt for the first 0.3 seconds, which is
            // his warning, and it hurts him within the 4 seconds after that.
            RunFor(0.3f);
            EXPECT_EQ(hero->HP, hero->HP_max()) << kind << " gives no warning of " << blow.trigger;
            EXPECT_TRUE(RunUntil([&] { return hero->HP < hero->HP_max(); }, 4)) << kind << " misses " << blow.trigger;
            // A scratch costs a hundredth of the hero's health, so a beam that goes on past its first touch would
            // wear even this hero down before the next blow.
            RunUntil([&] {
                hero->HP = hero->HP_max();
                return boss->staing != 0;
            });
        }
        // The tests call this function several times, and the next boss must not begin with this
        // hero still standing.
        DestroyNow(hero->Owner());
    }

    static constexpr Vec2 kStart{7, 7};
};

TEST_F(Blows, OfTheButcherAreAnnouncedAndLand) {
    ExpectToLand("MiniBoss_BUTCHER", 0,
                 {{"axeAttack", 1.2f},
                  {"axeAttack", 2.8f},
                  {"blade180", 1.2f},
                  {"blade180", 3},
                  {"blade180_short", 2.4f},
                  {"attackKick", 1.8f},
                  {"attack360", 2.5f},
                  {"attackLunge", 4},
                  {"attackRun", 5},
                  {"throwKnives", 5},
                  {"attackFire_single", 3}});
    // The second list needs the animator's "SecondPhase" set by hand through `prepare`, as the
    // brain is off by then.
    ExpectToLand("MiniBoss_BUTCHER_Variant_from_hero_", 0,
                 {{"attackChainBlade", 4},
                  {"attackChainAxe", 4.5f},
                  {"attackChainDouble", 3},
                  {"attackChainLunge", 4},
                  {"attackJump", 4},
                  {"attackLunge3", 3},
                  {"attackFire", 5},
                  {"axeAttack", 2}},
                 [&] { boss->anim->SetBool("SecondPhase", true); });
}

TEST_F(Blows, OfTheOtherMastersAreAnnouncedAndLand) {
    ExpectToLand("MiniBoss_GIANT_SPIDER", -90,
                 {{"Attack_F_head", 1.3f},
                  {"Attack_F_head", 2.2f},
                  {"Attack_F_leg1", 1.3f},
                  {"Attack_F_leg2", 2.2f},
                  {"Attack_F_TwoLegs", 2.8f},
                  {"Attack360", 2},
                  {"Attack_F_jump1", 3.3f},
                  {"AttackDist_web_F", 5},
                  {"Attack_SpawnWeb", 3.4f}});
    ExpectToLand("MiniBoss_JACK_HUNTER", -90,
                 {{"atckStr", 1},
                  {"atckStr", 1.6f},
                  {"atckStr2", 1.5f},
                  {"atckKick", 1.5f},
                  {"atckShake", 1.5f},
                  {"atck360", 1.3f},
                  {"atckDist", 4},
                  {"atckDist2", 3.2f},
                  {"atckKus", 2.2f},
                  {"atckFire", 2.8f},
                  {"atckArch", 5},
                  {"atckArchPumpk", 4}});
    // This master's front lies at the opposite side from the two above, hence 90 and not -90: he
    // is turned to -90, and his front again comes to 0.
    ExpectToLand("MiniBoss_DARK_WIZARD", 90,
                 {{"AttackMelee1", 1.8f},
                  {"AttackDist1", 4},
                  {"AttackDist3Spheres", 4},
                  {"AttackBeamTwoHands", 4},
                  {"AttackBeamGiant", 5},
                  {"CreateFireSpawner", 4}});
}

TEST_F(Blows, OfTheChampionsAreAnnouncedAndLand) {
    ExpectToLand("Hero_SkeletonGiant", 0,
                 {{"AttackFast1", 1},
                  {"AttackFast1", 2.1f},
                  {"AttackFast2", 2.1f},
                  {"AttackScissors", 2},
                  {"AttackLunge", 3.3f},
                  {"AttackSpikes", 2.2f},
                  {"AttackArch", 5},
                  {"AttackThrow", 5}});
    ExpectToLand("Hero_ZombieGuardian", 0,
                 {{"AttackRange", 1.7f},
                  {"AttackRange2", 1.7f},
                  {"AttackLunge", 1.7f},
                  {"AttackThrowAxe", 5},
                  {"AttackThrowSpear", 5}});
}

}  // namespace
}  // namespace gloam
