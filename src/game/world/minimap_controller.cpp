/*
 * Drives the minimap's camera and the panning of the full map. Every change of zoom ends in
 * UpdateMapBorder, which stores the zoom, applies it to the camera and its picture, and gives the
 * follower limits that fit the floor. While MinimapMove is enabled it stops the follower and moves
 * the same object itself, within limits taken from that follower; disabling it hands the map back.
 */
#include "game/world/minimap_controller.h"

#include "game/core/file_based_prefs.h"
#include "game/generation/generation.h"
#include "game/generation/generation_manager.h"
#include "game/player/key_binding.h"
#include "game/world/followers.h"
#include "platform/render/camera.h"

namespace gloam {
namespace {

constexpr char kFovKey[] = "currentFov";
constexpr float kDefaultFov = 10;
// Full screen shifts the zoom range by these two: the default 8 to 17 becomes 11 to 23.
constexpr float kFullMapExtraMin = 3;
constexpr float kFullMapExtraMax = 6;
constexpr float kRimInView = 2;
constexpr float kPollSeconds = 0.05f;
constexpr float kPanPerFrame = 0.3f;

// Nothing until a floor has been built.
std::optional<Vec2i> FloorSize() {
    const Ref<Generation> generator = GenerationManager::Instance ? GenerationManager::Instance->GEN : nullptr;
    // A width of 0 means that the generator exists but has no floor yet.
    if (!generator || generator->sizeX == 0) return {};
    return Vec2i{generator->sizeX, generator->sizeY};
}

}  // namespace

REFLECT(MinimapController, Component) {
    FIELDS(minFov, maxFov, smallSize, fullSize);
    METHODS(ButtonZoomIn, ButtonZoomOut);
    // SetFov is overloaded, so the cast picks the form without arguments.
    type.AddMethod<static_cast<void (Self::*)()>(&Self::SetFov)>("SetFov");
}

REFLECT(MinimapMove, Component) {
    FIELDS(translateSpeed);
}

REFLECT(Minimap, Component) {
    FIELDS(BG_color, Floor_color, Wall_color);
}

void MinimapController::OnCreate() {
    Instance = this;
    cam_ = GetComponentInChildren<Camera>();
    currentFov = FileBasedPrefs::GetFloat(kFovKey, kDefaultFov);
}

void MinimapController::OnFirstFrame() {
    UpdateMapBorder(true);
    // Without a floor the first call could set no border, so a routine waits for the size and
    // applies the limits again.
    if (!FloorSize()) Start(AwaitFloor());
}

Routine MinimapController::AwaitFloor() {
    while (!FloorSize()) co_await Seconds(kPollSeconds);
    UpdateMapBorder(true);
}

Ref<FollowForCharacter> MinimapController::ffc() const {
    return GetComponent<FollowForCharacter>();
}

void MinimapController::EnableFollow(bool follow) {
    if (ffc()) ffc()->stop = !follow;
}

void MinimapController::Follow(Ref<SceneObject> hero) {
    if (ffc()) ffc()->SetTarget(hero);
}

void MinimapController::SetWatched(bool watched) {
    // Kept apart from fullscreen, so that the camera returns to the right state when the full map
    // closes.
    watched_ = watched;
    cam_->SetEnabled(watched_ || fullscreen);
}

void MinimapController::ZoomTo(float fov) {
    currentFov = fov;
    UpdateMapBorder(true);
}

void MinimapController::SetFov() {
    if (const std::optional<Vec2i> size = FloorSize()) {
        // A floor of 50 by 30 cells gives a zoom of 25 with the camera at (25, 15).
        const Vec2i middle{size->x / 2, size->y / 2};  // whole cells
        currentFov = static_cast<float>(middle.x);
        Owner()->SetPosition2D(middle.ToVec2());
    }
    // No clamp here, since half of a wide floor can exceed the largest zoom, and a clamp would cut
    // the view short again. The next clamped call brings the zoom back into range.
    UpdateMapBorder(false);
}

void MinimapController::UpdateMapBorder(bool useClamp) {
    if (useClamp) {
        currentFov = fullscreen ? Clamp(currentFov, minFov + kFullMapExtraMin, maxFov + kFullMapExtraMax)
                                : Clamp(currentFov, minFov, maxFov);
    }
    FileBasedPrefs::SetFloat(kFovKey, currentFov);
    cam_->orthographicSize = currentFov;
    cam_->target->size = fullscreen ? fullSize : smallSize;
    // The value is the same, but fullscreen may have changed, and this call works out again
    // whether the camera draws.
    SetWatched(watched_);

    const Ref<FollowForCharacter> follower = ffc();
    if (!follower) return;
    const std::optional<Vec2i> size = FloorSize();
    // Without a known size the follower has no border, and maxBorder keeps its old value unused.
    follower->useBorder = size.has_value();
    // At a zoom of 10 the centre stops at 8, which leaves 2 cells beyond the floor's lower edge in
    // view.
    follower->minBorder = {currentFov - kRimInView, currentFov - kRimInView};
    // On a floor 50 cells high the same zoom stops the centre at 40, where the view's upper edge
    // meets the floor's.
    if (size) follower->maxBorder = size->ToVec2() - Vec2(currentFov, currentFov);
}

void MinimapMove::OnEnable() {
    const Ref<MinimapController> minimap = MinimapController::Instance;
    if (!minimap || !minimap->ffc()) return;
    map_ = minimap->Owner();
    const FollowForCharacter& follower = *minimap->ffc();
    const Vec2 view{minimap->currentFov, minimap->currentFov};
    // Without a border the map may be panned by one zoom's length each way from where it stands.
    minPosition_ = follower.useBorder ? follower.minBorder : map_->Position2D() - view;
    maxPosition_ = follower.useBorder ? follower.maxBorder : map_->Position2D() + view;
    // Otherwise the follower would pull the map back to its target while the player pans.
    minimap->EnableFollow(false);
}

void MinimapMove::OnDisable() {
    if (MinimapController::Instance) MinimapController::Instance->EnableFollow(true);
}

void MinimapMove::OnFrame() {
    if (!map_ || !KeyBinding::Instance) return;
    const InputData& input = KeyBinding::Instance->InputData();
    // Rotation input pans only while there is no movement input.
    const Vec2 direction = input.movementDirection != Vec2() ? input.movementDirection : input.rotateDirection;
    // Zoom goes before panning, so a frame does one or the other, never both.
    if (input.mouseScrollWheel > 0 || input.WasPressed.Btn_Up.triggered) {
        MinimapController::Instance->ButtonZoomIn();
    } else if (input.mouseScrollWheel < 0 || input.WasPressed.Btn_Down.triggered) {
        MinimapController::Instance->ButtonZoomOut();
    } else if (direction != Vec2()) {
        Move(direction.x * kPanPerFrame, direction.y * kPanPerFrame);
    }
}

void MinimapMove::OnDrag(const PointerEvent& event) {
    // The camera moves against the drag, so the map seems to stick to the pointer. At 0.04, 25
    // pixels make one cell.
    Move(-event.delta.x * translateSpeed, -event.delta.y * translateSpeed);
}

// On a floor smaller than the view the limits cross, and the map then stays between them.
void MinimapMove::Move(float x, float y) {
    if (!map_) return;
    // On a floor 10 cells wide at a zoom of 11 the limits are 9 and -1; putting them in order
    // gives Clamp a valid range from -1 to 9.
    const auto between = [](float value, float a, float b) { return Clamp(value, std::min(a, b), std::max(a, b)); };
    const Vec2 wanted = map_->Position2D() + Vec2(x, y);
    map_->SetPosition2D(
        {between(wanted.x, minPosition_.x, maxPosition_.x), between(wanted.y, minPosition_.y, maxPosition_.y)});
}

}  // namespace gloam
