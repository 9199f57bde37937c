/*
 * Passes sounds, temporary objects, floating texts, camera shakes and vibration on to the services
 * that perform them. The services with an Instance are looked up anew on each call and nothing is
 * stored here, so the functions need no setup. The broader calls are built from the narrower ones:
 * PlayNearby ends in PlayAt, Replay in Show and Impact in Rumble.
 */
#include "game/actors/feedback.h"

#include "game/coop/global_event_listener_dungeon.h"
#include "game/player/camera_controller.h"
#include "game/player/key_binding.h"
#include "game/ui/popup_text_manager.h"
#include "game/ui/settings_manager.h"
#include "game/ui/sfx_controller.h"

namespace gloam::feedback {

void PlayAt(const Shared<AudioClip>& clip, Vec2 position, float volume) {
    if (SFXController::Instance && clip) SFXController::Instance->PlaySFX(clip, position, 0, volume);
}

// An empty list is stopped here, so PlaySFX gets at least one entry.
void PlayAt(const std::vector<Shared<AudioClip>>& clips, Vec2 position, float volume) {
    if (SFXController::Instance && !clips.empty()) SFXController::Instance->PlaySFX(clips, position, 0, volume);
}

// The service is checked here as well because its position is read before PlayAt can test
// anything; the clip is left for PlayAt to check.
void PlayNearby(const Shared<AudioClip>& clip) {
    if (SFXController::Instance) PlayAt(clip, SFXController::Instance->Position2D());
}

void PlayNearby(const std::vector<Shared<AudioClip>>& clips) {
    if (SFXController::Instance) PlayAt(clips, SFXController::Instance->Position2D());
}

// The returned reference is good only until the delayed destruction, so callers should not keep it
// longer than `seconds`. Without a source the result is empty.
Ref<SceneObject> SpawnFor(float seconds, Ref<SceneObject> source, Vec3 position, float angle) {
    if (!source) return {};
    const Ref<SceneObject> copy = Instantiate(source, position, angle);
    Destroy(copy, seconds);
    return copy;
}

Ref<SceneObject> AttachFor(float seconds, Ref<SceneObject> source, Ref<SceneObject> parent) {
    if (!source) return {};
    const Ref<SceneObject> copy = Instantiate(source, parent);
    Destroy(copy, seconds);
    return copy;
}

// Templates are skipped, because switching one would change the source that copies are made from.
void Show(Ref<SceneObject> object, bool shown) {
    if (object && !object->IsTemplate()) object->SetActive(shown);
}

// The object ends up shown even if it was hidden before.
void Replay(Ref<SceneObject> object) {
    Show(object, false);
    Show(object, true);
}

void Popup(Vec2 position, const std::string& text, Color color, float size, Vec2 screenShift) {
    const Ref<CameraController> cameras = CameraController::Instance;
    if (!PopupTextManager::Instance || !cameras || !cameras->cam()) return;
    // The shift is added after the projection, so it is measured on the screen and not in the
    // world.
    PopupTextManager::Instance->CreatePopupText(cameras->GetScreenPoint(position) + screenShift, text, color, size);
}

void WorldPopup(Vec2 position, const std::string& text, Color color, float size) {
    if (PopupTextManager::Instance)
        PopupTextManager::Instance->CreatePopupText_WorldPosition(position, text, color, size);
}

void PeerPopup(Vec2 position, const std::string& text, Color color) {
    GlobalEventListener_Dungeon::SendEvent_ShowPopup(position, text, "", color);
}

void Shake(int playerID, float seconds, float strength) {
    if (CameraController::Instance) CameraController::Instance->Shake(playerID, seconds, strength, false);
}

void ShakeAll(float seconds, float strength) {
    if (CameraController::Instance) CameraController::Instance->ShakeAll(seconds, strength, false);
}

void Rumble(float intensity, float seconds) {
    KeyBinding::Vibrate(intensity, seconds, false);
}

void Impact(HapticPreset preset, float intensity, float seconds) {
    // One check covers both the haptic preset and the rumble.
    if (!SettingsManager::NeedVibration(false)) return;
    Haptics::Play(preset);
    Rumble(intensity, seconds);
}

}  // namespace gloam::feedback
