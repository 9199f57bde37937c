/*
 * Drives the heroes' camera through splitting, merging, zooming and shaking, then a separate
 * view-splitting component. Tests move the heroes by input or set their positions outright, let
 * frames run, and read viewports and positions from the camera controller. Two heroes share one
 * view until they are about 8 apart, then each gets half the screen. Changes take several frames,
 * so checks either wait for them to settle or look at them midway on purpose.
 */
#include "control_test.h"
#include "game/ui/voronoi_split.h"
#include "platform/render/screen.h"
#include "platform/render/smoothing.h"

namespace gloam {
namespace {

using CameraTest = ControlTest;

TEST_F(CameraTest, TwoPlayersShareAViewSplitAndMergeAgain) {
    BeginTogether();
    const Ref<Camera> second = Cameras().CameraOf(1);
    EXPECT_FALSE(second->Owner()->ActiveSelf());

    // The hero walks left by key and the partner right by stick, so the distance grows from both
    // sides.
    VirtualInput::Press(Key::a);
    VirtualInput::MoveStick(pad, PadStick::left, {1, 0});
    ASSERT_TRUE(RunUntil([] { return Cameras().IsSplit(); }, 4));
    EXPECT_NEAR(Distance(hero->Position(), partner->Position()), 8, 0.2f);
    VirtualInput::Release(Key::a);
    VirtualInput::MoveStick(pad, PadStick::left, {});
    RunFor(2);
    EXPECT_EQ(second->VisibleViewport(), (Rect{0.5f, 0, 0.5f, 1}));
    // A quarter and three quarters of the width are the middles of the two halves, so each hero is
    // centred in their own.
    EXPECT_NEAR(Cameras().GetScreenPoint(hero->Position2D()).x, Screen::Width() * 0.25f, 5);
    EXPECT_NEAR(Cameras().GetScreenPoint(partner->Position2D()).x, Screen::Width() * 0.75f, 5);

    partner->Owner()->SetPosition2D(hero->Position2D() + Vec2(4, 0));
    RunFor(2);
    EXPECT_FALSE(second->Owner()->ActiveSelf());
    EXPECT_EQ(Cameras().cam()->viewport.width, 1);
    // The shared view centres between the two: with 4 units between them it stands 2 from the
    // hero.
    EXPECT_NEAR(Cameras().cam()->Position().x, hero->Position().x + 2, 0.05f);
}

// A new place opens on the shared view: the first camera widens from where it was, the second waits off the screen.
TEST_F(CameraTest, APlaceEnteredApartOpensAsTheHalvesMerge) {
    BeginTogether();
    partner->Owner()->SetPosition2D(kCentre + Vec2(9, 0));
    // IsSplit would not do here: a width of exactly 0.5 shows that the halves have finished
    // sliding into place.
    ASSERT_TRUE(RunUntil([] { return Cameras().cam()->viewport.width == 0.5f; }, 4));
    partner->Owner()->SetPosition2D(kCentre + Vec2(1, 0));
    Cameras().InitializeInGame();
    // These are references, so the checks after more frames read the viewports as they are then.
    const Rect& first = Cameras().cam()->viewport;
    const Rect& second = Cameras().CameraOf(1)->viewport;
    EXPECT_FALSE(Cameras().lastSplitScreenState);
    EXPECT_LT(first.width, 0.6f);
    RunFrames(4);
    EXPECT_GT(first.width, 0.5f);
    EXPECT_LT(first.width, 0.98f);
    EXPECT_GT(second.x, 0.99f);
    EXPECT_FALSE(Cameras().CameraOf(1)->Owner()->ActiveSelf());
    RunFor(1.5f);
    EXPECT_EQ(first.width, 1);
    EXPECT_FALSE(Cameras().CameraOf(1)->Owner()->ActiveSelf());
}

// The view is the hero's own for every input; the wheel moves it only within its reach, out by 0.8 and in by 0.6.
class CameraViewTest : public ControlTest, public testing::WithParamInterface<InputTypes> {};

TEST_P(CameraViewTest, TheWheelMovesTheHerosViewWithinItsReach) {
    const auto settled = [&] {
        RunFor(1.5f);
        return Cameras().cam()->orthographicSize;
    };
    const auto turn = [&](float notch, int times) {
        for (int i = 0; i < times; ++i) {
            VirtualInput::TurnWheel(notch);
            RunFrames(1);
        }
        return settled();
    };
    Begin(GetParam());
    hero->Head = nullptr;
    hero->torch = false;
    EXPECT_NEAR(settled(), 4, 0.031f);
    EXPECT_NEAR(turn(-1, 30), 4.8f, 0.031f);
    // The way in starts from the far limit at 4.8, so it gets twice the notches to be sure of
    // reaching the near one.
    EXPECT_NEAR(turn(1, 60), 3.4f, 0.031f);
    hero->torch = true;
    // The zoom stays at its near limit, so the torch's 0.4 is added to 3.4.
    EXPECT_NEAR(settled(), 3.8f, 0.031f) << "a torch widens the hero's view by 0.4";
}

INSTANTIATE_TEST_SUITE_P(Inputs, CameraViewTest,
                         testing::Values(InputTypes::PC, InputTypes::STICK, InputTypes::GAMEPAD));

TEST_F(CameraTest, ASplitThatIsCutShortStillEndsInPlace) {
    BeginTogether();
    // The heroes are now 8.5 apart, just past the distance that splits the view. Stopping after
    // five frames must jump to the finished layout, not leave the halves midway.
    partner->Owner()->SetPosition2D(kCentre + Vec2(7.5f, 0));
    RunFrames(5);
    Cameras().Stop();
    EXPECT_EQ(Cameras().cam()->viewport.width, 0.5f);
    EXPECT_EQ(Cameras().CameraOf(1)->viewport.x, 0.5f);
}

TEST_F(CameraTest, AShakeWithoutAFrameCapStaysNearAndEnds) {
    Begin(InputTypes::STICK);
    Screen::SetFrameCap(0);
    Cameras().Shake(0, 0.4f, 1);
    RunFrames(2);
    const float jolt = Distance(Cameras().cam()->Position2D(), kCentre);
    EXPECT_TRUE(jolt > 0.3f && jolt < 1) << jolt;
    RunFor(2);
    EXPECT_LT(Distance(Cameras().cam()->Position2D(), kCentre), 0.01f);
}

TEST_F(CameraTest, HeroAndCameraGlideAtAnyFrameRate) {
    Begin();
    SystemOf<Smoothing>().enabled = true;
    VirtualInput::Press(Key::d);
    for (const float rate : {60.f, 120.f}) {
        hero->Owner()->SetPosition2D({3, 5});
        Cameras().JumpTo({3, 5});
        Vec2 before;
        for (int frame = 0; frame < 3 * rate; ++frame) {
            RunFrame(1 / rate);
            // Not a point: x holds the drawn x of the hero and y that of the camera, so one
            // subtraction gives both speeds.
            const Vec2 now{Smoothing::World(*hero->Owner()).origin.x,
                           Smoothing::World(*Cameras().cam()->Owner()).origin.x};
            const Vec2 speeds = (now - std::exchange(before, now)) * rate;
            // The first two of the three seconds are left out. They hold the run-up to full speed,
            // and the very first difference is taken from zero, not from an earlier frame.
            if (frame < 2 * rate) continue;
            ASSERT_NEAR(speeds.x, speeds.y, 0.02f) << rate;
            ASSERT_NEAR(speeds.x, 2.2f, 0.4f) << rate;
        }
    }
}

TEST_F(CameraTest, TheTurningSplitBlendsIntoOneViewAsThePlayersMeet) {
    AddContent(R"(
template turning_split:
  Camera: {orthographicSize: 4}
  children:
    Views:
      Camera: {}
      VoronoiSplit: {MainCamera: .., PlayerCamera: ., SplitMaterial: voronoi_split, PlayerCount: 3, Players: [../A, ../B]}
    A: {}
    B: {}
)");
    const Ref<VoronoiSplit> split = Spawn("turning_split")->GetComponentInChildren<VoronoiSplit>();
    // Up to 4 apart there is one view. At about 4.9, the root of 24, the blend is half done but
    // already counts as two views, and at 9 nothing is merged.
    for (const auto& [apart, ratio, views] :
         {std::tuple(0.f, 1.f, 1), {4, 1, 1}, {std::sqrt(24.f), 0.5f, 2}, {9, 0, 2}}) {
        split->Players[1]->SetPosition2D({apart, 0});
        RunFrames();
        EXPECT_NEAR(split->mergeRatio, ratio, 0.001f) << apart;
        EXPECT_EQ(split->activePlayers, views) << apart;
        EXPECT_NEAR(split->ViewCentre(0).y, 0, 0.001f) << apart;
    }
    EXPECT_EQ(split->normalizedPositions[0], Vec2(0, 0.5f));
    // Frames ran for four distances, yet one warning is expected in all, not one a frame.
    EXPECT_EQ(Warnings().size(), 1u);

    split->LineColor = colors::kRed;
    Screen::Capture();
    RunFrames();
    const Bitmap picture = Screen::Capture();
    EXPECT_EQ(picture.At(Screen::Width() / 2, 10), Pixel::From(colors::kRed));
    EXPECT_LT(picture.At(10, 10).r, 20);
}

}  // namespace
}  // namespace gloam
