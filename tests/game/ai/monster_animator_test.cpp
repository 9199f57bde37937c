/*
 * Plays the monsters' animation graphs without real monsters, to check when their blows land, when
 * the figure is rooted and when the floor shows a mark. Rehearse builds a figure from a look and a
 * graph and gives it a controller that writes down the blows reported to it. A test then sets
 * triggers on the animator, lets time run and reads three things: the noted blows, the
 * controller's staing and the active marks among the figure's children. The notes pile up until a
 * test empties them, which it must do before the next attack.
 */
#include "game/actors/controller.h"
#include "platform/animation/animator.h"
#include "platform/render/sprite_renderer.h"
#include "support/world_test.h"

namespace gloam {

// A controller with no creature, which only notes the events that it gets while rooted.
class RehearsalController : public Controller {
public:
    // Notes are joined without a separator, so a blow that lands twice reads "lightlight" and
    // fails a comparison with "light".
    std::string blows;

    // These empty overrides keep the base controller's own versions from running, as there is no
    // creature here for them to work on.
    void OnCreate() override {}
    void OnEnable() override {}
    void OnDestroy() override {}

    // A mod of exactly 1 still counts as light; the same bound parts a shot from a volley.
    void Strike(float mod) { Note(mod > 1 ? "heavy" : "light"); }
    void Shoot(float mod) { Note(mod > 1 ? "volley" : "shot"); }
    void Lunge() { Note("lunge"); }
    void Cast(int /*index*/) { Note("cast"); }

private:
    // A staing of 0 means rooted. A blow that arrives at another value is noted as "unrooted",
    // which matches no expected blow.
    void Note(std::string_view blow) { blows += staing == 0 ? blow : "unrooted"; }
};

// The strings are the names under which the events reach these methods. The C++ methods may be
// renamed freely, the strings may not.
REFLECT(RehearsalController, Component) {
    type.AddMethod<&Self::Strike>("AttackEvent");
    type.AddMethod<&Self::Shoot>("ArchEvent");
    type.AddMethod<&Self::Lunge>("HunterAttack");
    type.AddMethod<&Self::Cast>("WizEvent");
}

namespace {

class MonsterAnimatorTest : public WorldTest {
protected:
    // For look_wolf and beast this adds a template t_beast with that look and graph, and spawns
    // it. The template is named after the graph alone, so a test should rehearse a graph once. The
    // members then point to the newest figure.
    void Rehearse(std::string_view look, std::string_view graph) {
        AddContent(Format("template t_{1}: {{base: showcase_figure, with: {{look: {0}, graph: {1}}}}}", look, graph));
        animator = Spawn<Animator>(Format("t_{0}", graph));
        controller = animator->Owner()->AddComponent<RehearsalController>();
    }

    // Whether a mark on the floor tells of a coming blow.
    bool MarksABlow() const {
        return std::ranges::any_of(
            animator->Owner()->GetComponentsInChildren<SpriteRenderer>(Inactive::Include), [](const auto& sprite) {
                return sprite->Owner()->Name().starts_with("Tell") && sprite->Owner()->ActiveInHierarchy();
            });
    }

    Ref<Animator> animator;
    Ref<RehearsalController> controller;
};

// Runs 8 families through 12 triggers. An empty blow in the table means that the animation must
// play and end without reporting one.
TEST_F(MonsterAnimatorTest, EveryFamilyAnswersEveryAttackOnceAndIsFreeAfterwards) {
    const std::pair<std::string_view, std::string_view> families[] = {
        {"look_skeleton", "humanoid"}, {"look_cultist", "humanoid_caster"},
        {"look_ogre", "giant"},        {"look_wolf", "beast"},
        {"look_spider", "spider"},     {"look_slime", "blob"},
        {"look_wraith", "floater"},    {"look_bat", "flier"}};
    const std::pair<std::string_view, std::string_view> attacks[] = {
        {"Attack", "light"},        {"AttackSlow", "light"}, {"AttackStr", "heavy"}, {"Attack360", "heavy"},
        {"attackForward", "lunge"}, {"Arch", "shot"},        {"ArchStr", "volley"},  {"t_crossbowVolley", "volley"},
        {"WizHeal", "cast"},        {"4leg_jump", "light"},  {"WizSpecial", ""},     {"GetDamage", ""}};
    for (const auto& [look, graph] : families) {
        Rehearse(look, graph);
        for (const auto& [trigger, blow] : attacks) {
            SCOPED_TRACE(Format("{0} {1}", graph, trigger));
            animator->SetTrigger(trigger);
            // Lets the animator take up the trigger; otherwise it would still be in Idle and the
            // wait below would end at once.
            RunFrames();
            EXPECT_EQ(controller->staing, 0);
            EXPECT_TRUE(RunUntil([&] { return animator->CurrentState().IsName("Idle"); }, 3));
            // Takes the notes and empties them in one step, so that the next attack starts from
            // nothing.
            EXPECT_EQ(std::exchange(controller->blows, {}), blow);
            EXPECT_EQ(controller->staing, 1);
        }
    }
}

TEST_F(MonsterAnimatorTest, EveryBlowThatHurtsIsMarkedOnTheFloorUntilItLands) {
    const std::string_view graphs[] = {"humanoid", "humanoid_caster", "giant", "beast", "spider", "blob", "floater"};
    const std::string_view blows[] = {"Attack", "AttackSlow", "AttackStr",        "Attack360", "attackForward",
                                      "Arch",   "ArchStr",    "t_crossbowVolley", "4leg_jump", "WizSpecial"};
    for (const std::string_view graph : graphs) {
        // All graphs wear the same look here, so a difference between them comes from the graph.
        Rehearse("look_skeleton", graph);
        for (const std::string_view blow : blows) {
            SCOPED_TRACE(Format("{0} {1}", graph, blow));
            animator->SetTrigger(blow);
            bool marked = false;
            // Watches until a blow is noted, the figure is back in Idle or 180 frames have passed.
            // WizSpecial reports no blow, so it ends by one of the latter two.
            for (int frame = 0; frame < 180 && controller->blows.empty(); ++frame) {
                RunFrames();
                // The notes are checked again after the frame has run, so a mark first seen in the
                // frame of the blow itself does not count as a warning.
                marked = marked || (controller->blows.empty() && MarksABlow());
                // Idle is tolerated in frames 0 to 2, while the trigger may not have taken hold
                // yet.
                if (animator->CurrentState().IsName("Idle") && frame > 2) break;
            }
            EXPECT_TRUE(marked);
            EXPECT_TRUE(RunUntil([&] { return animator->CurrentState().IsName("Idle"); }, 3));
            RunFor(0.3f);
            EXPECT_FALSE(MarksABlow()) << "after the blow";
            // A leftover note would keep the next watching loop from running at all, and its blow
            // would seem unmarked.
            controller->blows.clear();
        }
    }
}

TEST_F(MonsterAnimatorTest, AStunCancelsTheBlowAndHoldsThroughFurtherHits) {
    Rehearse("look_skeleton", "humanoid");
    animator->SetTrigger("AttackSlow");
    RunFor(0.3f);
    EXPECT_TRUE(MarksABlow());
    animator->SetBool("stun", true);
    // The hit comes while the stun is on, and must not lead out of it.
    animator->SetTrigger("GetDamage");
    // Before the blow would have landed, its mark is gone.
    RunFor(0.2f);
    EXPECT_FALSE(MarksABlow());
    RunFor(1.8f);
    // Two units of time after the stun began the figure must still be rooted, as the flag has not
    // been lifted.
    EXPECT_EQ(controller->staing, 0);

    animator->SetBool("stun", false);
    RunFrames(2);
    EXPECT_EQ(controller->staing, 1);
    // Empty notes show that the cancelled blow came neither during the stun nor just after it.
    EXPECT_EQ(controller->blows, "");
}

}  // namespace
}  // namespace gloam
