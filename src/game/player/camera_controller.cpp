/*
 * Keeps one camera per player, with its effects, and works out how large a view each shows.
 * KeepCameras grows or shrinks cameraFollows, whose index is the player's number; InitializeInGame
 * runs it for each scene and again when the number of players changes. Wheel and stick feed
 * zoomMod_, a single zoom for all views, and TargetZoom adds it to the size that callers ask for.
 * Light and brightness are written to each view's camera in turn, while look-ups of one player's
 * camera or effect give nothing if he has no camera.
 */
#include "game/player/camera_controller.h"

#include "game/core/game_manager.h"
#include "game/player/key_binding.h"
#include "game/ui/settings_manager.h"
#include "platform/render/screen.h"

namespace gloam {
namespace {

using Settings = SettingsManager;

constexpr float kMinZoom = -0.6f;
constexpr float kMaxZoom = 0.8f;
constexpr float kZoomPerScroll = 50;
constexpr float kZoomPerNotch = -0.1f;
constexpr float kZoomPerStick = -10;
constexpr float kSizeTolerance = 0.03f;
// A squared distance, like those it is compared with: nothing beyond about 31.6 units is told
// apart.
constexpr float kFarFromAllCameras = 999;
constexpr float kMouseLeash = 2;

template <class Effect>
Ref<Effect> EffectOf(Ref<Camera> camera) {
    return camera ? camera->GetComponent<Effect>() : nullptr;
}

void Brighten(Camera& camera, float brightness) {
    constexpr float kDarkest = 2;
    constexpr float kStepsPerUnit = 10;
    const Ref<ScreenOverlay> overlay = camera.GetComponent<ScreenOverlay>();
    overlay->SetEnabled(brightness != 0);
    // A brightness of 5 gives 5 / 10 + 2 = 2.5. At 0 the overlay is off, so the 2 does not show.
    overlay->intensity = brightness / kStepsPerUnit + kDarkest;
}

void ApplyVideoSettings(Camera& camera) {
    // Read only when a camera is made; after that SetHDR, UpdateGlobalLight and SetBrightness
    // carry changes over.
    camera.allowHdr = Settings::IsOn(&Settings::vid_hdr);
    camera.GetComponent<LightRenderer>()->shadows = Settings::IsOn(&Settings::vid_light);
    camera.GetComponent<Vignette>()->SetEnabled(Settings::IsOn(&Settings::vid_blur));
    Brighten(camera, Settings::ValueOf(&Settings::vid_brightness));
}

}  // namespace

REFLECT(CameraCustomSettings) {
    FIELDS(location, minPosition, maxPosition);
}

REFLECT(CameraController, Component) {
    FIELDS(CameraPrefab, cursorPrefab, audioListener, shakePower, cameraDefaults, invOffset);
}

void CameraController::OnCreate() {
    // A second rig removes itself and leaves the first in charge; OnSceneLoaded checks Instance
    // for the same reason.
    if (Instance) return Destroy(Owner());
    Instance = this;
    Owner()->KeepAcrossScenes();
    InitializeInGame();
}

void CameraController::OnSceneLoaded(const std::string& /*scene*/) {
    if (Instance != this) return;
    dialogueOffset = inventoryOffset = false;
    useBossArenaOffset = true;
    // Bounds set by the last arena's boss must not hold in the next place.
    minPosition.reset();
    InitializeInGame();
}

void CameraController::InitializeInGame() {
    smooth = Settings::ValueOf(&Settings::cam_speed);
    smartCamera = Settings::IsOn(&Settings::cam_offset);
    shake = Settings::IsOn(&Settings::cam_shake);

    const bool inRun = static_cast<bool>(GameManager::Instance);
    KeepCameras(inRun ? KeyBinding::activePlayersCount() : 1);
    for (int player = 0; inRun && player < CamerasCount(); ++player) {
        if (FindHero(player)) Place(*CameraOf(player), cameraFollows[player].targetTransform->Position2D());
    }
    sliding_.Stop();
    if (CamerasCount() < 2) return SettleDivider(false);
    // A place opens on the shared view: the second camera waits off the screen, and undrawn, while the first one
    // widens; drawn, its edge would show a sliver of the other hero's view beside the first one's.
    CameraOf(1)->viewport = {1, 0, 1, 1};
    CameraOf(1)->Owner()->SetActive(false);
    // Counts as split, so that the call below finds a merge to carry out.
    lastSplitScreenState = true;
    nextSplitScreenUpdate_ = Time::Now() - kMergeDelay;
    UpdateSplitScreen(false);
}

void CameraController::KeepCameras(int count) {
    // From the back, so the first player's camera is the last to go. The entry is popped only
    // after its camera has been destroyed, as it holds the reference.
    for (; CamerasCount() > count; cameraFollows.pop_back()) DestroyNow(cameraFollows.back().camera->Owner());
    while (CamerasCount() < count) {
        const Ref<Camera> camera = Instantiate(CameraPrefab, Owner());
        camera->depth = CamerasCount();
        camera->cullingMask = camera->cullingMask & ~LayerMask::Named({"Minimap", "MapFog"});
        ApplyVideoSettings(*camera);
        // UpdateLightingAmbient reached only the cameras that existed then, so a new one copies
        // the first. While the first is being made, cam() is empty.
        if (cam()) EffectOf<LightRenderer>(camera)->ambientLight = EffectOf<LightRenderer>(cam())->ambientLight;
        cameraFollows.emplace_back().camera = camera;
    }
}

void CameraController::OnFrame() {
    const Ref<GameManager> game = GameManager::Instance;
    // On a screen the wheel scrolls lists and zooms the map.
    if (!game || !KeyBinding::Instance || game->screenState != ScreenStates::GAME) return;
    const float wheel = KeyBinding::Instance->InputData().mouseScrollWheel;
    for (int player = 0; player < CamerasCount(); ++player) {
        const InputData& input = KeyBinding::Instance->InputData(player);
        const float stick = input.RS_pressed ? input.rotateDirection.x + input.rotateDirection.y : 0;
        // The wheel goes before the stick. A notch of 1 gives -0.1, a smaller size and so a closer
        // view.
        ScrollSet(zoomMod_ + (wheel != 0 ? wheel * kZoomPerNotch : stick * kZoomPerStick));
    }
}

Ref<Camera> CameraController::CameraOf(int playerID) const {
    return HasIndex(cameraFollows, playerID) ? cameraFollows[playerID].camera : nullptr;
}

Ref<Vignette> CameraController::GetBlur(int playerID) const {
    return EffectOf<Vignette>(CameraOf(playerID));
}

Ref<ScreenOverlay> CameraController::GetBrigtness(int playerID) const {
    return EffectOf<ScreenOverlay>(CameraOf(playerID));
}

Ref<ContrastStretch> CameraController::GetContrastStretch(int playerID) const {
    return EffectOf<ContrastStretch>(CameraOf(playerID));
}

void CameraController::FX_VignetteAndChromaticAberration(int playerID, float value) {
    if (const Ref<Vignette> vignette = GetBlur(playerID)) vignette->intensity = value;
}

void CameraController::SetBrightness(float brightness) {
    for (const CameraFollowClass& view : cameraFollows) Brighten(*view.camera, brightness);
}

void CameraController::SetHDR(bool hdr) {
    for (const CameraFollowClass& view : cameraFollows) view.camera->allowHdr = hdr;
}

void CameraController::UpdateLightingAmbient(Color color) {
    for (const CameraFollowClass& view : cameraFollows) EffectOf<LightRenderer>(view.camera)->ambientLight = color;
}

void CameraController::UpdateGlobalLight(bool active) {
    for (const CameraFollowClass& view : cameraFollows) EffectOf<LightRenderer>(view.camera)->shadows = active;
}

void CameraController::SetOrthographicSize(int index, float value) {
    if (const Ref<Camera> camera = CameraOf(index)) camera->orthographicSize = TargetZoom(value);
}

void CameraController::LerpOrthographicSize(int playerID, float value, float time) {
    const Ref<Camera> camera = CameraOf(playerID);
    // Within 0.03 of the size the camera rests; otherwise each call would keep closing a shrinking
    // gap.
    if (!camera || std::abs(camera->orthographicSize - TargetZoom(value)) <= kSizeTolerance) return;
    camera->orthographicSize = Lerp(camera->orthographicSize, TargetZoom(value), time);
}

void CameraController::ScrollAdd(float value) {
    ScrollSet(zoomMod_ + value * kZoomPerScroll);
}

void CameraController::ScrollSet(float value) {
    zoomMod_ = Clamp(value, kMinZoom, kMaxZoom);
}

Vec2 CameraController::GetScreenPoint(Vec2 worldPosition) const {
    const Vec2 point = cam()->WorldToScreen(worldPosition);
    // While split, the first camera draws the left half; a point it would put elsewhere belongs to
    // the second one's view.
    const Rect leftHalf{0, 0, Screen::Width() / 2.f, static_cast<float>(Screen::Height())};
    return IsSplit() && !leftHalf.Contains(point) ? CameraOf(1)->WorldToScreen(worldPosition) : point;
}

float CameraController::NearestCamDistanceSqr(Vec2 position) const {
    float nearest = kFarFromAllCameras;
    for (const CameraFollowClass& view : cameraFollows) {
        // A camera switched off while the view is shared is no longer moved, so its place says
        // nothing about what is seen.
        if (!view.camera->Owner()->ActiveSelf()) continue;
        nearest = std::min(nearest, SqrDistance(view.camera->Position2D(), position));
    }
    return nearest;
}

Vec2 CameraController::MouseOffset(int playerID) const {
    // With a hero at (10, 5) and the mouse over (15, 4.5), the reach of (5, -0.5) is cut to (2,
    // -0.5), giving (12, 4.5). For a player without an entry, at() throws.
    const Vec2 hero = cameraFollows.at(playerID).targetTransform->Position2D();
    const Vec2 reach = cam()->ScreenToWorld(KeyBinding::MousePosition()) - hero;
    return hero + Vec2(Clamp(reach.x, -kMouseLeash, kMouseLeash), Clamp(reach.y, -kMouseLeash, kMouseLeash));
}

}  // namespace gloam
