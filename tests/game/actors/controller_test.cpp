/*
 * Drives the controllers of a hero and a monster directly, without input or AI, and checks how
 * they move, attack, learn skills and hold summons. Move turns a request into a direction and
 * tells the animator whether the creature walks. Attack sets modifiers and fires a trigger, which
 * Dispatch catches by listening to the animator. Pushes and locked animation states take canMove
 * away for a while, and the tests check that it comes back.
 */
#include "game/actors/actor_test.h"
#include "game/actors/lock_move.h"
#include "platform/animation/animator_graph.h"
#include "platform/physics/body.h"

namespace gloam {
namespace {

class ControllerTest : public ActorTest {
protected:
    // The length of the direction that Move leaves behind is the speed, whichever way the request
    // points.
    float SpeedOf(Vec2 request) {
        hero->ctrl->Move(request);
        return hero->Direction().Length();
    }

    // The trigger that the attack fired, if any.
    std::string Dispatch(Controller& actor, int index) {
        // The listener writes to this local variable, so it must be removed before the function
        // returns. An attack that fires no trigger leaves the string empty.
        std::string fired;
        actor.anim->triggered.Listen(&actor, [&](std::string_view trigger) { fired = trigger; });
        // Clears the wait left by the attack before, which would otherwise hold this one back.
        actor.nextAttack = -1;
        actor.Attack(index);
        actor.anim->triggered.StopListening(&actor);
        return fired;
    }
};

TEST_F(ControllerTest, SpeedFactorsMultiply) {
    const float walk = hero->ctrl->speed_move * 0.4f;
    // A request longer than 1 is cut to 1, so {3, 4} walks at full pace. {0.3, 0.4} has length 0.5
    // and gives half.
    EXPECT_FLOAT_EQ(SpeedOf({3, 4}), walk);
    EXPECT_FLOAT_EQ(SpeedOf({0.3f, 0.4f}), walk / 2);
    hero->SetAtt_Agility(10);
    EXPECT_FLOAT_EQ(SpeedOf({1, 0}), walk * 1.05f);

    hero->ctrl->anim->SetBool("Block", true);
    // Blocking leaves a fifth of the speed and multiplies with the 5 percent from agility.
    EXPECT_FLOAT_EQ(SpeedOf({1, 0}), walk * 1.05f * 0.2f);
    hero->ctrl->anim->SetBool("Block", false);

    hero->PassiveSkills().AddParams(PerkKind::stats_sprintSpeed, 20);
    hero->ctrl->run = true;
    // Sprinting is measured after a hundred moves, when its factor has settled. No frame runs in
    // between, so any build-up goes by calls of Move.
    for (int step = 0; step < 100; ++step) SpeedOf({1, 0});
    EXPECT_FLOAT_EQ(SpeedOf({1, 0}), walk * 1.05f * 1.62f);
}

// A stride tells the animator that the walker walks, and standing still or being held tells it that it does not, for a
// hero and a monster alike, also once the animator plays another graph with the flag elsewhere.
TEST_F(ControllerTest, AStrideTellsTheAnimatorWhetherItWalks) {
    for (Controller* walker : {hero->ctrl.Get(), monster->ctrl.Get()}) {
        SCOPED_TRACE(walker == hero->ctrl.Get() ? "hero" : "monster");
        for (int graph = 0; graph < 2; ++graph) {
            if (graph == 1) {
                // The second graph lists stun before Move. A position remembered from the first
                // graph could then set the wrong flag, which is why stun is checked too. The 0 or
                // 1 in the name gives each walker a graph of its own.
                AddContent("AnimatorGraph t_walker" + std::to_string(walker == hero->ctrl.Get()) +
                           ": {floats: {a: 0, b: 0, speed: 1, Move_H: 0, Move_F: 0}, bools: stun Move, "
                           "states: {Still: {}}}");
                walker->anim->graph =
                    Content::Load<AnimatorGraph>("t_walker" + std::to_string(walker == hero->ctrl.Get()));
            }
            // The round before ended with the walker held, so it has to be released first.
            walker->canMove = true;
            walker->Move({1, 0});
            EXPECT_TRUE(walker->anim->GetBool("Move")) << "graph " << graph;
            EXPECT_FALSE(walker->anim->GetBool("stun")) << "graph " << graph;
            walker->Move({0, 0});
            EXPECT_FALSE(walker->anim->GetBool("Move")) << "graph " << graph;
            // Walks once more before being held, so that the flag has to go from true to false.
            walker->Move({0, 1});
            walker->canMove = false;
            walker->Move({0, 1});
            EXPECT_FALSE(walker->anim->GetBool("Move")) << "graph " << graph;
        }
    }
}

TEST_F(ControllerTest, APushThatWouldEndInAWallDoesNotHappen) {
    monster->Owner()->SetPosition({17.5f, 7});
    // The push leads away from the given point, here to the right and into the wall. As it does
    // not take place, the monster stays free to move.
    monster->ctrl->PushMeFromPoint({16.5f, 7}, 2);
    EXPECT_TRUE(monster->ctrl->canMove);

    // From the other side the way is clear. The monster cannot move by itself while it slides, and
    // is free again within 0.2 seconds.
    monster->ctrl->PushMeFromPoint({18.5f, 7}, 2);
    EXPECT_FALSE(monster->ctrl->canMove);
    RunFor(0.2f);
    EXPECT_TRUE(monster->ctrl->canMove);
    EXPECT_LT(monster->Position().x, 17.3f);
}

TEST_F(ControllerTest, AttacksSetTheirModifiers) {
    struct Case {
        int index;
        float stamina;
        const char* trigger;
        float damage, range, speed;
    };
    Controller& actor = *monster->ctrl;
    // Each key holds a pointer to a member, so the loop reaches all the skill fields in the table
    // without naming them. The modifiers below hold for level 10.
    for (const SkillLevelKey& skill : SkillLevelKeys()) actor.*skill.field = 10;
    actor.necrSpAtck3 = 0;
    // An empty trigger means that no attack may fire, and nullptr that the trigger is not
    // compared. Attack 3 appears twice: with 100 stamina it deals 2.35 times the damage, with 5 it
    // is refused. The refused row also shows that the modifiers go back to 1 and do not keep the
    // values of the attack before.
    for (const Case& each : {Case{0, 100, "AttackSlow", 1.3f, 1, 1},
                             {3, 100, "AttackStr", 2.35f, 2, 1},
                             {3, 5, "", 1, 1, 1},
                             {4, 0, "AttackStr", 1.5f, 2.15f, 1.4f},
                             {5, 0, "Attack360", 2.1f, 2.57f, 1},
                             {10, 100, "Arch", 1, 1, 1.6f},
                             {12, 10, "ArchStr", 1, 1, 1.15f},
                             {13, 10, "", 1, 1, 1},
                             {27, 0, "attackForward", 1.325f, 1, 1},
                             {29, 100, "AttackStr", 1.5f, 2.45f, 1},
                             {41, 0, "AttackStr", 1.75f, 2.28f, 0.8f},
                             {47, 100, nullptr, 1.3f, 1, 1},
                             {7, 100, "", 1, 1, 1},
                             {46, 100, "", 1, 1, 1},
                             {-1, 100, "", 1, 1, 1},
                             {54, 100, "", 1, 1, 1}}) {
        SCOPED_TRACE(each.index);
        monster->ST = each.stamina;
        const std::string fired = Dispatch(actor, each.index);
        EXPECT_TRUE(!each.trigger || fired == each.trigger) << fired;
        EXPECT_FLOAT_EQ(actor.attackDamageMod, each.damage);
        EXPECT_FLOAT_EQ(actor.rangeMod, each.range);
        EXPECT_FLOAT_EQ(actor.attackSpeedMod, each.speed);
        // Dispatch set this to -1, so even a refused attack has to start a new wait.
        EXPECT_GT(actor.nextAttack, Time::Now());
    }
    // Attack 0 fired in the first row; with the speed modifier at 0.3 it must not.
    actor.UpdateSpeedModifier(0.3f);
    EXPECT_EQ(Dispatch(actor, 0), "");
}

TEST_F(ControllerTest, SkillLevelsFollowTheChosenVariant) {
    Controller& actor = *hero->ctrl;
    hero->charClass = CharacterClasses::HUNTER;
    actor.ChooseVariant(SkillButton::special, 2);
    actor.SetSkillLevel(SkillButton::special, 30);
    // Variants count from 0, so choice 2 is the third field. The level of 30 is cut to 25.
    EXPECT_EQ(actor.huntSpec3, 25);
    hero->charClass = CharacterClasses::WARRIOR;
    actor.SetSkillLevel(SkillButton::special, 4);
    // The hunter's choice of a variant does not carry over to the warrior, who still trains his
    // first.
    EXPECT_EQ(hero->warSpec1, 4);

    // The string is built from Prefs and not from a controller, so the levels 25 and 4 set above
    // do not appear in it.
    EXPECT_EQ(Controller::GetPlayerPrefsForRPC(),
              "1:0:0:1:0:0:0:1:0:0:1:0:0:1:0:0:1:0:0:1:0:1:0:0:1:0:0:1:0:0:1:0:0:1:0:0:1:0:0:1:0:0:1:0:0:1:0:0:1:0:0:");
    Prefs::SetInt("skill_strAtckRange", 6);
    Prefs::SetInt("skill_necrSpec_Zombies", 9);
    actor.LoadPrefs();
    // For a warrior LoadPrefs leaves necrSpec3 at 1, although 9 is stored. The string carries the
    // levels of the other classes as well, and loading it brings the 9.
    EXPECT_TRUE(actor.warStrAtck3 == 6 && actor.necrSpec3 == 1);
    actor.LoadPlayerPrefs_RPC(Controller::GetPlayerPrefsForRPC());
    EXPECT_EQ(actor.necrSpec3, 9);
}

TEST_F(ControllerTest, HoldingTheSpecialDismissesTheWeakestSummonOnce) {
    const Ref<Mob> weak = MakeMonster({4, 4});
    weak->HP = 25;
    hero->ctrl->SpawnedMobs = {monster->Owner(), weak->Owner()};
    hero->ctrl->specPressed = true;
    // The button stays down for all 150 frames, long enough for a second dismissal if one hold
    // could cause two. UpdateTick is called by hand because nobody drives the hero.
    for (int frame = 0; frame < 150; ++frame) {
        RunFrames();
        hero->ctrl->UpdateTick();
    }
    EXPECT_EQ(hero->ctrl->SpawnedMobs, std::vector{monster->Owner()});
    // A summon does not outlive its master: the reference to the monster is empty once he is gone.
    DestroyNow(hero->Owner());
    RunFrames();
    EXPECT_FALSE(monster);
}

TEST_F(ControllerTest, ALockedStateGivesBackACreatureThatItCarriedThroughAWall) {
    LockMove lock;
    lock.immortal = true;
    const Vec2 start = monster->Position2D();
    // The position at this moment is the one that OnStateExit can return to, so it has to be
    // entered before the monster is moved.
    lock.OnStateEnter(monster->ctrl->anim, {}, 0);
    EXPECT_TRUE(monster->Immortal && !monster->ctrl->canMove);
    monster->Owner()->SetPosition({21, 7});
    lock.OnStateExit(monster->ctrl->anim, {}, 0);
    EXPECT_TRUE(!monster->Immortal && monster->ctrl->canMove);
    EXPECT_EQ(monster->Position2D(), start);
}

// The circle test takes a remembered origin for no position at all; the ray test takes it at its word.
TEST_F(ControllerTest, TheCircleTestNeverGivesBackTheOrigin) {
    // A range above 0 selects the circle test, and 0 selects the ray.
    for (const float overlapRange : {0.3f, 0.f}) {
        LockMove lock;
        lock.overlapRange = overlapRange;
        monster->Owner()->SetPosition({0, 0});
        lock.OnStateEnter(monster->ctrl->anim, {}, 0);
        monster->Owner()->SetPosition({19.5f, 7});
        lock.OnStateExit(monster->ctrl->anim, {}, 0);
        // After the same move, the circle test leaves the creature at {19.5, 7}, while the ray
        // test takes it back to {0, 0}.
        EXPECT_EQ(monster->Position2D(), overlapRange > 0 ? Vec2(19.5f, 7) : Vec2(0, 0)) << overlapRange;
    }
}

}  // namespace
}  // namespace gloam
