/*
 * Turns changes of the video, camera and sound controls into live changes in the game. A handler
 * first passes its control to Store or Commit, whose result serves as the toggle's new state, and
 * then hands the value to the service concerned. Services may be absent, so they are checked or
 * looked up before use. Two settings govern others: vertical sync decides whether the frame cap
 * applies and its slider can be moved, and the main light decides whether the toggle for the other
 * lamps can be used.
 */
#include "game/ui/settings_manager.h"

#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/player/camera_controller.h"
#include "game/ui/music_controller.h"
#include "game/ui/popup_text_manager.h"
#include "game/ui/sfx_controller.h"
#include "platform/render/screen.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

// By the slider's step.
constexpr std::array kFrameCaps{30, 60, 90, 120};

struct SliderColors {
    Color fill, handle;
};
constexpr SliderColors kUsableSlider{{0.5f, 0.8f, 1, 0.164f}, {0.75f, 0.9f, 1, 1}};
constexpr SliderColors kLockedSlider{{0.2f, 0.3f, 0.35f, 0.164f}, {0.25f, 0.25f, 0.32f, 1}};

constexpr float kHeroLightAmongOthers = 0.76f;
constexpr float kHeroLightAlone = 0.9f;
constexpr float kLeastSmoothing = 0.2f;

template <class Service>
Ref<Service> Find() {
    // A scene search stands in when no instance has registered itself; the result can still be
    // null, so callers check it.
    return Service::Instance ? Service::Instance : Scene::FindComponent<Service>();
}

// Counts zero without a controller, so a loop bounded by it never touches a null Instance.
int CameraCount() {
    return CameraController::Instance ? CameraController::Instance->CamerasCount() : 0;
}

// Needs a live GameManager, which the caller checks. Without an own character it falls back to the
// object tagged "Player", and gives null when there is no hero or no light on it.
Ref<Light> OwnHerosLight() {
    const Ref<Character> own = GameManager::Instance->Player_Mine();
    const Ref<SceneObject> hero = own ? own->Owner() : Scene::FindWithTag("Player");
    return hero ? hero->GetComponentInChildren<Light>() : nullptr;
}

}  // namespace

void SettingsManager::Vid_Brigtness() {
    Store(&SettingsManager::vid_brightness);
    if (CameraController::Instance) CameraController::Instance->SetBrightness(vid_brightness->value);
}

void SettingsManager::Vid_SetFPS() {
    Click();
    Store(&SettingsManager::vid_fps);
    ApplyFrameCap();
}

void SettingsManager::ApplyFrameCap() const {
    const int step = TruncateToInt(vid_fps->value);
    // Under vertical sync the cap is left alone. A step past the table takes the first entry: 2
    // gives 90, while 4 gives 30.
    if (!Screen::VerticalSync()) Screen::SetFrameCap(kFrameCaps[HasIndex(kFrameCaps, step) ? step : 0]);
}

void SettingsManager::Vid_SetFullscreen() {
    // Full screen fits the width to the display, so a window needs the chosen size again.
    if (Commit(&SettingsManager::vid_fullscreen) != Screen::IsFullScreen()) ApplyStoredResolution(Screen::Size());
}

void SettingsManager::Vid_VSync() {
    const bool synced = Commit(&SettingsManager::vid_vsync);
    Screen::SetVerticalSync(synced);
    // ApplyFrameCap asks the screen whether sync is on, so it has to come after the switch;
    // turning sync off brings the slider's cap back into force.
    ApplyFrameCap();
    const SliderColors& look = synced ? kLockedSlider : kUsableSlider;
    vid_fps->interactable = !synced;
    vid_fps->fill->color = look.fill;
    vid_fps->handle->GetComponent<Image>()->color = look.handle;
}

void SettingsManager::Vid_SetLight() {
    const bool lit = Commit(&SettingsManager::vid_light);
    if (CameraController::Instance) CameraController::Instance->UpdateGlobalLight(lit);
    if (GameManager::Instance) GameManager::Instance->UpdateLighting();
    // The toggle shows on only if the main light is lit and the stored choice is 1. Reading the
    // preference rather than the toggle brings that choice back when the light returns.
    vid_otherLight->SetOn(lit && FileBasedPrefs::GetInt("set_otherLight") == 1);
    vid_otherLight->interactable = lit;
}

void SettingsManager::Vid_SetOtherLight() {
    const bool on = Commit(&SettingsManager::vid_otherLight);
    if (!GameManager::Instance) return;
    for (const Ref<SceneObject>& lamp : Scene::FindAllWithTag("OtherLight")) {
        if (const Ref<Light> light = lamp->GetComponent<Light>()) light->SetEnabled(on);
    }
    // The hero's own light is dimmed while other lamps help out, and raised when it has to do the
    // work alone.
    if (const Ref<Light> light = OwnHerosLight()) light->intensity = on ? kHeroLightAmongOthers : kHeroLightAlone;
}

void SettingsManager::Vid_SetCreaturesShadows() {
    Store(&SettingsManager::vid_shadows);
    // Reaches the creatures in the scene at this moment; those that appear later are not touched
    // from here.
    for (const Ref<Mob>& monster : Scene::FindComponents<Mob>()) monster->EnableShadows(vid_shadows->isOn);
}

void SettingsManager::Vid_HDR() {
    const bool on = Commit(&SettingsManager::vid_hdr);
    if (CameraController::Instance) CameraController::Instance->SetHDR(on);
}

void SettingsManager::Vid_Blur() {
    const bool on = Commit(&SettingsManager::vid_blur);
    for (int player = 0; player < CameraCount(); ++player) CameraController::Instance->GetBlur(player)->SetEnabled(on);
    // The black screen is active exactly when blur is off.
    if (GameManager::Instance) GameManager::Instance->BlackScreen->SetActive(!on);
}

void SettingsManager::Vid_Popups() {
    const bool on = Commit(&SettingsManager::vid_popups);
    if (const Ref<PopupTextManager> popups = Find<PopupTextManager>()) popups->showPopup = on;
}

void SettingsManager::Cam_OnChangeSpeed() {
    // Clamped in the slider itself before Store runs, so a drag to 0.05 reaches the cameras as
    // 0.2.
    cam_speed->value = Clamp(cam_speed->value, kLeastSmoothing, 1);
    Store(&SettingsManager::cam_speed);
    if (const Ref<CameraController> cameras = Find<CameraController>()) cameras->smooth = cam_speed->value;
}

void SettingsManager::Cam_FollowDirection() {
    const bool on = Commit(&SettingsManager::cam_offset);
    if (const Ref<CameraController> cameras = Find<CameraController>()) cameras->smartCamera = on;
}

void SettingsManager::Cam_Shake() {
    const bool on = Commit(&SettingsManager::cam_shake);
    if (const Ref<CameraController> cameras = Find<CameraController>()) cameras->shake = on;
}

void SettingsManager::Sound_ChangeVolumeSound() {
    Store(&SettingsManager::sound_volSound);
    if (SFXController::Instance) SFXController::Instance->ChangeVolumeSound(sound_volSound->value);
}

void SettingsManager::Sound_ChangeVolumeMusic() {
    Store(&SettingsManager::sound_volMusic);
    if (MusicController::Instance) MusicController::Instance->ChangeVolumeMusic(sound_volMusic->value);
}

}  // namespace gloam
