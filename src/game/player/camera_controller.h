// The camera service: one camera for each local player, on the rig that outlasts scenes. Two heroes share one view
// while they are close, and get half of the screen each when they part.
#pragma once

#include "game/core/locations.h"
#include "platform/common/curve.h"
#include "platform/render/camera.h"
#include "platform/render/image_effects.h"
#include "platform/render/light.h"
#include "platform/scene/scene.h"

namespace gloam {

class PlayerController;

struct CameraFollowClass {
    Ref<Camera> camera;
    Ref<SceneObject> targetTransform;
    Ref<PlayerController> targetPlayerController;
};

// Where the shared view may go in one boss arena.
struct CameraCustomSettings {
    Locations location = Locations::catacombs;
    Vec2 minPosition, maxPosition;
};

class CameraController : public Component {
public:
    // Two heroes closer than this, squared, share a view.
    static constexpr float MAX_ONESCREEN_DISTANCE = 64;
    static constexpr float camOffset_Z = -10;
    static inline Ref<CameraController> Instance;

    Ref<Camera> CameraPrefab;
    Ref<SceneObject> cursorPrefab;  // Marks the hero's target.
    Ref<SceneObject> audioListener;
    Curve shakePower;
    std::vector<CameraCustomSettings> cameraDefaults;
    float invOffset = 3;

    // The player's settings.
    float smooth = 0.25f;
    bool smartCamera = true;  // Looks ahead, towards the mouse or the target.
    bool shake = false;

    std::vector<CameraFollowClass> cameraFollows;  // By player.
    Ref<SceneObject> customTarget;                 // Followed in place of the heroes.
    Ref<SceneObject> overrideTarget;               // The boss, who pulls the view towards himself.
    std::optional<Vec2> minPosition;               // A boss may narrow his arena's bounds.
    bool controled = true;                         // False while a routine or a script moves the camera.
    bool dialogueOffset = false, inventoryOffset = false, useBossArenaOffset = true;
    bool lastSplitScreenState = true;

    // The cameras and their settings (camera_controller.cpp)
    void OnCreate() override;
    void OnSceneLoaded(const std::string& scene) override;
    void OnFrame() override;
    void InitializeInGame();
    Ref<Camera> cam() const { return CameraOf(0); }
    // This and the effects are empty for a player who has no camera.
    Ref<Camera> CameraOf(int playerID) const;
    int CamerasCount() const { return Count(cameraFollows); }
    bool IsSplit() const { return CamerasCount() > 1 && lastSplitScreenState; }
    Ref<Vignette> GetBlur(int playerID) const;
    Ref<ScreenOverlay> GetBrigtness(int playerID) const;
    Ref<ContrastStretch> GetContrastStretch(int playerID) const;
    void FX_VignetteAndChromaticAberration(int playerID, float value);
    void SetBrightness(float brightness);
    void SetHDR(bool hdr);
    void UpdateLightingAmbient(Color color);
    void UpdateGlobalLight(bool active);

    float TargetZoom(float value) const { return zoomMod_ + value + splitScreenZoom_; }
    void SetOrthographicSize(int index, float value);
    // Covers the share `time` of the way to the size.
    void LerpOrthographicSize(int playerID, float value, float time);
    void ScrollAdd(float value);
    void ScrollSet(float value);
    float ScrollGet() const { return zoomMod_; }

    Vec2 GetScreenPoint(Vec2 worldPosition) const;
    float NearestCamDistanceSqr(Vec2 position) const;
    // The point under the mouse, held near that player's hero.
    Vec2 MouseOffset(int playerID) const;

    // Following (camera_controller_follow.cpp)
    void OnPhysicsStep() override;
    void SetSecondTarget(Ref<SceneObject> target) { overrideTarget = target; }
    void HardUpdatePosition();
    // Puts every camera there at once.
    void JumpTo(Vec2 position);

    // Moves that take time (camera_controller_moves.cpp)
    void UpdateSplitScreen(bool showTwoCameras);
    void Shake(int playerID, float time, float str, bool ignoreControlled = false);
    void ShakeAll(float time, float str, bool ignoreController = false) { Shake(0, time, str, ignoreController); }
    // `timeToMove` is the share of the way that is covered in each frame.
    void ShowPoint(Vec2 point, float timeToMove, float timeToShow);
    void Stop();

private:
    static constexpr float kMergeDelay = 1;  // The halves stay apart at least so long after a change.

    static void Place(Camera& camera, Vec2 position) { camera.Owner()->SetPosition({position, camOffset_Z}); }

    void KeepCameras(int count);
    bool FindHero(int playerID);
    std::optional<float> HeroesSqrDistance() const;
    std::optional<Rect> SharedViewBounds() const;
    void Follow(int playerID, std::optional<float> sharedSqrDistance);
    Vec2 PointToFollow(int playerID, std::optional<float> sharedSqrDistance);
    Vec2 LookAhead(int playerID);
    Vec2 Nudge(int playerID) const;
    bool MakesRoomForInventory() const;
    bool FollowsMouse(int playerID) const;
    void MarkTarget(Vec2 position);

    Routine SlideDivider(bool split);
    void SettleDivider(bool split);
    Routine Tremble(Ref<Camera> camera, float seconds, float strength);
    Routine FlyTo(Vec2 point, float sharePerFrame, float secondsToShow);

    float zoomMod_ = 0;
    float splitScreenZoom_ = 0;
    float nextSplitScreenUpdate_ = 0;
    Ref<SceneObject> cursor_;
    RandomSource jitter_;
    RoutineHandle showingPoint_, shaking_, sliding_;
};

}  // namespace gloam
