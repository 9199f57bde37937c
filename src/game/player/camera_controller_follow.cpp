// Where each camera wants to be. Cameras move in the physics step, like the heroes, so both are smoothed alike.
#include "game/actors/character.h"
#include "game/core/game_manager.h"
#include "game/generation/generation.h"
#include "game/generation/generation_manager.h"
#include "game/items/inventory_manager.h"
#include "game/player/camera_controller.h"
#include "game/player/key_binding.h"
#include "game/player/player_controller.h"
#include "game/ui/settings_manager.h"

namespace gloam {
namespace {

constexpr float kFollowRate = 20;
// Two heroes 32 apart, squared, add 32 / 64 * 2 = 1 to the size; at the point of parting it nears
// 2.
constexpr float kSharedViewGrowth = 2;
constexpr float kBossPullSqrRange = 60;
constexpr Vec2 kDialogueShift{3, 0};
constexpr float kViewWidthPerSize = 1.5f;

Vec2 Midpoint(Vec2 a, Vec2 b) {
    return (a + b) / 2;
}

Vec2 ClampInto(const Rect& area, Vec2 point) {
    return {Clamp(point.x, area.Min().x, area.Max().x), Clamp(point.y, area.Min().y, area.Max().y)};
}

}  // namespace

void CameraController::OnPhysicsStep() {
    const Ref<GameManager> game = GameManager::Instance;
    if (!game || game->screenState == ScreenStates::DEATHSCREEN) return;
    // Comes before the heroes are read, since it may change the number of entries in
    // cameraFollows.
    if (CamerasCount() != KeyBinding::activePlayersCount()) InitializeInGame();
    // Hidden on each step and shown again by MarkTarget, so the mark goes when the target does.
    if (cursor_) cursor_->SetActive(false);

    const std::optional<float> apart = HeroesSqrDistance();
    const bool shared = apart && *apart < MAX_ONESCREEN_DISTANCE;
    // PointToFollow sets this growth for the shared view; a view of one hero must not keep it.
    if (!shared) splitScreenZoom_ = 0;
    // Until the halves have merged, the second one is still on the screen and must keep up with its hero.
    const int followed = shared && !lastSplitScreenState ? 1 : CamerasCount();
    for (int player = 0; player < followed; ++player) Follow(player, shared ? apart : std::nullopt);

    audioListener->SetPosition2D(cam()->Position2D());
    UpdateSplitScreen(apart && !shared);
}

bool CameraController::FindHero(int playerID) {
    const Ref<Character> hero = GameManager::Instance->Player_Mine(playerID);
    if (!hero) return false;
    cameraFollows[playerID].targetTransform = hero->Owner();
    cameraFollows[playerID].targetPlayerController = hero->Player();
    return true;
}

std::optional<float> CameraController::HeroesSqrDistance() const {
    if (CamerasCount() < 2 || !cameraFollows[0].targetTransform || !cameraFollows[1].targetTransform) return {};
    return SqrDistance(cameraFollows[0].targetTransform->Position(), cameraFollows[1].targetTransform->Position());
}

// Nothing where the place has no known size, or is too small for the view.
std::optional<Rect> CameraController::SharedViewBounds() const {
    const Ref<GenerationManager> generation = GenerationManager::Instance;
    if (!generation) return {};
    Rect bounds;
    if (GameManager::Instance->BossArena) {
        // An arena listed for this location has its own bounds; otherwise those of the generated
        // place hold. A boss's minPosition then replaces only the lower left corner.
        const auto own =
            std::ranges::find(cameraDefaults, GameManager::Instance->location, &CameraCustomSettings::location);
        bounds = own != cameraDefaults.end() ? Rect::FromCorners(own->minPosition, own->maxPosition)
                                             : Rect::FromCorners(generation->minPosition, generation->maxPosition);
        if (minPosition) bounds = Rect::FromCorners(*minPosition, bounds.Max());
    } else if (generation->GEN) {
        const float size = cam()->orthographicSize;
        // The bounds hold the camera's centre, not its edges, hence the margin. At size 5 it is
        // (8.5, 6), so in a place of 50 by 40 the centre may go from (8.5, 6) to (40.5, 33).
        const Vec2 margin{kViewWidthPerSize * size + 1, size + 1};
        bounds = Rect::FromCorners(margin, Vec2(generation->GEN->sizeX - 1, generation->GEN->sizeY - 1) - margin);
    }
    return bounds.width > 0 && bounds.height > 0 ? std::optional(bounds) : std::nullopt;
}

void CameraController::Follow(int playerID, std::optional<float> sharedSqrDistance) {
    const CameraFollowClass& view = cameraFollows[playerID];
    // A hero can turn up late. The camera then jumps to him at once instead of sliding across the
    // place, except in a boss arena while useBossArenaOffset is set. This happens even when
    // controled is false.
    if (!view.targetTransform) {
        if (!FindHero(playerID)) return;
        if (!GameManager::Instance->BossArena || !useBossArenaOffset)
            Place(*view.camera, view.targetTransform->Position2D());
    }
    if (!controled) return;

    Vec2 point = PointToFollow(playerID, sharedSqrDistance) + Nudge(playerID);
    const std::optional<Rect> bounds = sharedSqrDistance && !lastSplitScreenState ? SharedViewBounds() : std::nullopt;
    if (bounds) point = ClampInto(*bounds, point);
    // With smooth at 0.25, a step covers 5 * kStep of the way. Dividing by the time scale doubles
    // that at half speed, so slow motion does not slow the camera down as well.
    Place(*view.camera, Lerp(view.camera->Position2D(), point, smooth * kFollowRate * Time::kStep / Time::Scale()));
}

// The first match wins: a custom target, room for the inventory, one hero's own view, and last the
// point between two heroes. That last case can rely on a second entry, because a shared distance
// exists only with two heroes.
Vec2 CameraController::PointToFollow(int playerID, std::optional<float> sharedSqrDistance) {
    const Vec2 hero = cameraFollows[playerID].targetTransform->Position2D();
    if (customTarget) return customTarget->Position2D();
    if (MakesRoomForInventory()) return hero - Vec2(invOffset, 0);
    if (!sharedSqrDistance || lastSplitScreenState) return LookAhead(playerID);
    splitScreenZoom_ = *sharedSqrDistance / MAX_ONESCREEN_DISTANCE * kSharedViewGrowth;
    return Midpoint(hero, cameraFollows[1].targetTransform->Position2D());
}

Vec2 CameraController::LookAhead(int playerID) {
    const CameraFollowClass& view = cameraFollows[playerID];
    const Vec2 hero = view.targetTransform->Position2D();
    const bool bossPulls = useBossArenaOffset && overrideTarget && overrideTarget->ActiveInHierarchy() &&
                           SqrDistance(overrideTarget->Position2D(), hero) < kBossPullSqrRange;
    // With the hero at (0, 0) and the boss at (6, 0), 36 is below 60, so this is (3, 0); a mouse
    // at (2, 0) then gives (2.5, 0).
    const Vec2 towardsBoss = bossPulls ? Midpoint(hero, overrideTarget->Position2D()) : hero;
    if (FollowsMouse(playerID)) return Midpoint(towardsBoss, MouseOffset(playerID));

    const Ref<Creature> target = view.targetPlayerController->playerTarget;
    // Without a target the boss's pull counts only in an arena; with one, the view lies between
    // hero and target and the boss is left out.
    if (!target || !smartCamera) return GameManager::Instance->BossArena ? towardsBoss : hero;
    if (SettingsManager::IsOn(&SettingsManager::main_targetSelection)) MarkTarget(target->Position2D());
    return Midpoint(hero, target->Position2D());
}

Vec2 CameraController::Nudge(int playerID) const {
    if (dialogueOffset) return kDialogueShift;
    if (!KeyBinding::Instance || GameManager::Instance->screenState != ScreenStates::GAME) return {};
    const InputData& input = KeyBinding::Instance->InputData(playerID);
    // A pressed stick zooms in OnFrame, so it must not also shift the view.
    const bool looks = !input.RS_pressed && SettingsManager::IsOn(&SettingsManager::inp_viewWithStick);
    return looks ? input.rotateDirection.ClampedTo(1) : Vec2();
}

bool CameraController::MakesRoomForInventory() const {
    return inventoryOffset && GameManager::Instance->Inventory->autoUpdateStats;
}

bool CameraController::FollowsMouse(int playerID) const {
    return playerID == 0 && smartCamera && GameManager::Instance->inputType() == InputTypes::PC;
}

void CameraController::MarkTarget(Vec2 position) {
    if (!cursor_) cursor_ = Instantiate(cursorPrefab);
    cursor_->SetActive(true);
    cursor_->SetPosition2D(position);
}

void CameraController::HardUpdatePosition() {
    // Stops at the first player without a hero. Unlike Follow, this has no smoothing, boss, stick
    // or bounds.
    for (int player = 0; player < CamerasCount() && cameraFollows[player].targetTransform; ++player) {
        const CameraFollowClass& view = cameraFollows[player];
        const Ref<Creature> target = view.targetPlayerController->playerTarget;
        Vec2 point = view.targetTransform->Position2D();
        if (dialogueOffset) {
            point += kDialogueShift;
        } else if (MakesRoomForInventory()) {
            point.x -= invOffset;
        } else if (FollowsMouse(player)) {
            point = Midpoint(point, MouseOffset(player));
        } else if (target && smartCamera) {
            point = Midpoint(point, target->Position2D());
        }
        Place(*view.camera, point);
    }
}

void CameraController::JumpTo(Vec2 position) {
    // The rig moves first: the cameras were made under it, so moving it later would carry them
    // along.
    Owner()->SetPosition2D(position);
    for (const CameraFollowClass& view : cameraFollows) Place(*view.camera, position);
}

}  // namespace gloam
