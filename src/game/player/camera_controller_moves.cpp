// The sliding divider of split screen, shakes, and flights to a point.
#include "game/player/camera_controller.h"
#include "platform/render/screen.h"

namespace gloam {
namespace {

// Share of the remaining gap closed per second: at 60 frames a second, each frame takes 5/60,
// about 8%, of what is left.
constexpr float kDividerRate = 5;
constexpr float kDividerSnap = 0.02f;

constexpr float kShakeTimeShare = 0.75f;
constexpr float kShakeStrengthShare = 0.5f;
constexpr float kViewSizeThatDoublesShake = 18;
constexpr int kUsualFrameRate = 60;

constexpr float kNearPoint = 0.1f;

// As a share of the screen's width: where the first camera's view ends, and where the second one's begins.
constexpr float DividerAt(bool split) {
    return split ? 0.5f : 1;
}
constexpr float SecondFrom(bool split) {
    return split ? 0.5f : 0.99f;
}

}  // namespace

void CameraController::UpdateSplitScreen(bool showTwoCameras) {
    if (CamerasCount() < 2 || showTwoCameras == lastSplitScreenState) return;
    // A split starts at once, but a merge is refused until kMergeDelay after the last change. The
    // refusal is not remembered, so the caller has to ask again.
    if (!showTwoCameras && Time::Now() <= nextSplitScreenUpdate_) return;
    if (const Ref<SceneObject> hero = cameraFollows[1].targetTransform; hero && showTwoCameras) {
        Place(*CameraOf(1), hero->Position2D());
    }
    // Recorded before the slide starts, so the same request in later frames returns early and does
    // not restart it.
    lastSplitScreenState = showTwoCameras;
    nextSplitScreenUpdate_ = Time::Now() + kMergeDelay;
    sliding_.Stop();
    sliding_ = Start(SlideDivider(showTwoCameras));
}

// Each half moves from where it is: the second one may start off the screen.
Routine CameraController::SlideDivider(bool split) {
    Rect& first = cam()->viewport;
    Rect& second = CameraOf(1)->viewport;
    if (split) CameraOf(1)->Owner()->SetActive(true);
    // Lerp only nears its goal, so the loop ends within 0.02 of it and SettleDivider jumps the
    // rest.
    while (std::abs(first.width - DividerAt(split)) > kDividerSnap) {
        const float share = kDividerRate * Time::Delta();
        first.width = Lerp(first.width, DividerAt(split), share);
        second.x = Lerp(second.x, SecondFrom(split), share);
        co_await EndOfFrame();
    }
    SettleDivider(split);
}

void CameraController::SettleDivider(bool split) {
    lastSplitScreenState = split;
    nextSplitScreenUpdate_ = Time::Now() + kMergeDelay;
    cam()->viewport = {0, 0, DividerAt(split), 1};
    if (const Ref<Camera> second = CameraOf(1)) {
        second->viewport = {SecondFrom(split), 0, 1, 1};
        second->Owner()->SetActive(split);
    }
}

void CameraController::Shake(int playerID, float time, float str, bool ignoreControlled) {
    if (!shake) return;
    // A stopped Tremble never reaches its last line, so controled is given back here; otherwise
    // the next check could drop the new shake.
    if (shaking_) {
        shaking_.Stop();
        controled = true;
    }
    if (!controled && !ignoreControlled) return;
    const Ref<Camera> camera = IsSplit() && CameraOf(playerID) ? CameraOf(playerID) : cam();
    shaking_ = Start(Tremble(camera, time * kShakeTimeShare, str * kShakeStrengthShare));
}

Routine CameraController::Tremble(Ref<Camera> camera, float seconds, float strength) {
    controled = false;
    // A view of size 18 doubles the strength and one of size 9 makes it 1.5 times as great, so
    // jolts grow with the view.
    strength *= cam()->orthographicSize / kViewSizeThatDoublesShake + 1;
    const float end = Time::Now() + seconds;
    const float stepLength = seconds / (Screen::FrameCap() > 0 ? Screen::FrameCap() : kUsualFrameRate);
    // Read once and added to the controller's own position in each frame, so jolts do not pile up
    // and the shaken camera still travels with the controller.
    const Vec2 rest = camera->Owner()->LocalPosition().XY();
    for (int step = 0; camera && Time::Now() < end && Time::Scale() != 0; ++step) {
        // Across and along come from two points, so a jolt leans towards the diagonals.
        const float across = jitter_.InsideUnitCircle().x;
        const float along = jitter_.InsideUnitCircle().y;
        const Vec2 jolt = Vec2(across, along).Normalized() * strength * shakePower.Evaluate(step * stepLength);
        Place(*camera, Position2D() + rest + jolt);
        co_await NextFrame();
    }
    controled = true;
}

// Despite its name, timeToMove is no time: FlyTo uses it as the share of the remaining way covered
// in each frame. With 0.1, a gap of 10 becomes 9, then 8.1.
void CameraController::ShowPoint(Vec2 point, float timeToMove, float timeToShow) {
    shaking_.Stop();
    showingPoint_.Stop();
    controled = false;
    showingPoint_ = Start(FlyTo(point, timeToMove, timeToShow));
}

Routine CameraController::FlyTo(Vec2 point, float sharePerFrame, float secondsToShow) {
    for (Vec2 at = cam()->Position2D();
         std::abs(at.x - point.x) > kNearPoint && std::abs(at.y - point.y) > kNearPoint;) {
        at = Lerp(at, point, sharePerFrame);
        Place(*cam(), at);
        co_await NextFrame();
    }
    co_await Seconds(secondsToShow);
    controled = true;
}

void CameraController::Stop() {
    // Settled before the routines are stopped, or a slide cut short would leave the viewports
    // halfway. lastSplitScreenState already holds the slide's goal.
    if (sliding_) SettleDivider(lastSplitScreenState);
    StopAllRoutines();
    controled = true;
}

}  // namespace gloam
