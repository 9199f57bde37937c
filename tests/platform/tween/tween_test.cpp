/*
 * Runs tweens on scene objects and a reflected component, and compares the values reached after
 * set stretches of time. Tweens advance even at time scale zero unless put in game time.
 * Completion callbacks may kill tweens and start new ones.
 */
#include "platform/tween/tween.h"

#include "support/world_test.h"

namespace gloam {

struct TintedThing : Component {
    Color color;
};
REFLECT(TintedThing, Component) {
    FIELDS(color);
}

namespace {

using TweenTest = WorldTest;

TEST(EaseTest, EveryCurveRunsFromZeroToOneWithoutJumps) {
    for (int ease = 0; ease <= static_cast<int>(Ease::outBounce); ++ease) {
        // Neighbouring samples may differ by 0.02 over 0.001, a slope of about 20. The last pair
        // reaches just past 1, so a curve must not jump there either.
        for (float time = 0; time <= 1; time += 0.001f) {
            ASSERT_NEAR(Eased(static_cast<Ease>(ease), time), Eased(static_cast<Ease>(ease), time + 0.001f), 0.02f)
                << ease;
        }
    }
    EXPECT_LT(Eased(Ease::inBack, 0.3f), 0);
    EXPECT_GT(Eased(Ease::outElastic, 0.15f), 1);
}

TEST_F(TweenTest, StartsAfterItsDelayFromWhereTheObjectThenIsEvenWhilePaused) {
    const Ref<SceneObject> panel = SceneObject::Create("Panel");
    int completions = 0;
    Time::SetScale(0);
    const Tween slide = Tween::MoveY(panel, 200, 1).Delay(0.5f).Easing(Ease::linear).OnComplete([&] { ++completions; });
    const Tween frozen = Tween::Scale(panel, 2, 0.1f).InGameTime();
    RunFor(0.4f);
    panel->SetLocalPosition({7, 100});
    RunFor(0.6f);
    // The slide began at 0.5 s from the y of 100 set meanwhile, so at 1 s it is halfway to 200.
    EXPECT_NEAR(panel->LocalPosition().y, 150, 2);
    RunFor(1);
    EXPECT_EQ(panel->LocalPosition(), Vec3(7, 200));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(!slide.IsRunning() && frozen.IsRunning());
}

TEST_F(TweenTest, KilledAndOrphanedTweensEndSilently) {
    const Ref<SceneObject> kept = SceneObject::Create("Kept");
    const Ref<SceneObject> doomed = SceneObject::Create("Doomed");
    Tween::MoveX(doomed, 1, 0.2f).OnComplete([] { FAIL(); });
    Tween::MoveX(kept, 1, 0.2f).OnComplete([=] {
        // This tween was created before the MoveY of equal length and completes first, so the kill
        // catches that one short of its end. The move started after the kill survives it.
        Tween::KillAllOf(kept);
        Tween::MoveX(kept, -5, 0.1f);
    });
    Tween::MoveY(kept, 1, 0.2f).OnComplete([] { FAIL(); });
    Destroy(doomed);
    RunFor(1);
    EXPECT_EQ(kept->LocalPosition().x, -5);
    EXPECT_LT(kept->LocalPosition().y, 1);
}

TEST_F(TweenTest, OverlappingPunchesLeaveTheScaleAsItWas) {
    const Ref<SceneObject> card = SceneObject::Create("Card");
    Tween::PunchScale(card, {0.25f, 0.25f, 0}, 0.3f, 4, 0.4f);
    RunFor(0.15f);
    EXPECT_NEAR(card->LocalScale().x, 1.25f, 0.02f);
    // Starts with the scale near 1.25; taking that as the scale to return to would leave the card
    // too large.
    Tween::PunchScale(card, {0.25f, 0.25f, 0}, 1, 5, 0.5f);
    EXPECT_TRUE(RunUntil([=] { return card->LocalScale().x < 0.95f; }, 1));
    RunFor(1);
    EXPECT_NEAR(card->LocalScale().x, 1, 1e-4f);
}

TEST_F(TweenTest, TintsAndFadesReflectedColours) {
    const Ref<TintedThing> thing = Make<TintedThing>();
    Tween::Tint(thing, colors::kRed, 0.1f).OnComplete([=] { Tween::Fade(thing, 0.25f, 0.1f); });
    RunFor(0.5f);
    EXPECT_EQ(thing->color, colors::kRed.WithAlpha(0.25f));
}

}  // namespace
}  // namespace gloam
