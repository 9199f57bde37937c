/*
 * Lets scene objects and widgets trigger sounds and keeps volumes in step with sliders. Sounds go
 * through the shared SFXController and are dropped if there is none. Volume takes two routes:
 * SoundManager sets the controllers directly, while AudioVolume scales a source of its own, on
 * enabling from the preference and later when told to.
 */
#include "game/ui/sound_components.h"

#include "game/core/file_based_prefs.h"
#include "game/ui/music_controller.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/clip_player.h"
#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/widgets/slider.h"

namespace gloam {
namespace {

// Everything in a new scene starts its animation at once, which would be a din.
constexpr float kQuietSceneSeconds = 2;
constexpr float kDefaultSoundVolume = 1;
constexpr float kDefaultMusicVolume = 0.65f;
constexpr float kClickDelay = 0.05f;

}  // namespace

REFLECT(AudioSourceSimple, Component) {
    FIELDS(sfx_array, volume, maxDist);
    METHODS(PlaySFX);
}

void AudioSourceSimple::PlaySFX() {
    if (!SFXController::Instance || Scene::Age() <= kQuietSceneSeconds) return;
    SFXController::Instance->PlaySFX(sfx_array, Position2D(), 0, volume, maxDist);
}

REFLECT(AudioVolume, Component) {
    FIELDS(volumeMod);
    METHODS(ChangeVolume);
}

void AudioVolume::OnEnable() {
    ChangeVolume(FileBasedPrefs::GetFloat("sound", kDefaultSoundVolume));
}

void AudioVolume::ChangeVolume(float value) {
    // The modifier scales the shared volume: 0.5 at a volume of 0.8 gives 0.4.
    if (const Ref<AudioSource> source = GetComponentInChildren<AudioSource>()) source->volume = volumeMod * value;
}

REFLECT(SoundManager, Component) {
    FIELDS(soundSlider, musicSlider, sound);
    METHODS(LoadSoundVolume, SaveSoundVolume, ChangeVolume);
}

void SoundManager::LoadSoundVolume() {
    soundSlider->SetValue(FileBasedPrefs::GetFloat("sound", kDefaultSoundVolume));
    musicSlider->SetValue(FileBasedPrefs::GetFloat("music", kDefaultMusicVolume));
}

// Writes no preference: it passes the slider's value to the AudioVolume components found in the
// scene.
void SoundManager::SaveSoundVolume() {
    for (const Ref<AudioVolume>& follower : Scene::FindComponents<AudioVolume>()) {
        follower->ChangeVolume(soundSlider->Value());
    }
}

void SoundManager::ChangeVolume() {
    Start(ClickUnlessDragging());
    if (!MC) MC = MusicController::Instance;
    if (!SC) SC = SFXController::Instance;
    if (!MC) return;
    MC->ChangeVolumeMusic(musicSlider->Value());
    if (SC) SC->ChangeVolumeSound(soundSlider->Value());
}

Routine SoundManager::ClickUnlessDragging() {
    co_await RealSeconds(kClickDelay);
    // A button still down after the short wait means the slider is being dragged, and a click for
    // every change on the way would rattle.
    if (SC && !Input::IsHeld(MouseButton::left)) SC->PlaySFX(sound, SC->Position2D());
}

REFLECT(AudioWithDelay) {
    FIELDS(randomClip, delay);
}

REFLECT(UI_AnimationOnClick, Component) {
    FIELDS(_newAnimationID, playSFX, volumeModifier);
}

void UI_AnimationOnClick::OnClick(const PointerEvent&) {
    if (!_anim) _anim = GetComponent<ClipPlayer>();
    // Clicks during the animation are ignored, so neither it nor its sounds start over.
    if (_anim->IsPlaying(_newAnimationID)) return;
    _anim->Play(_newAnimationID);
    // Queues the player's default clip to follow, so the object does not stay in the clicked pose.
    if (_anim->clip) _anim->PlayQueued(_anim->clip->AssetName());
    // Drops sounds still waiting from an earlier click; it has to come before the new ones are
    // started.
    StopAllRoutines();
    for (const AudioWithDelay& sound : playSFX) Start(PlayLater(sound));
}

Routine UI_AnimationOnClick::PlayLater(AudioWithDelay sound) {
    co_await RealSeconds(sound.delay);
    if (SFXController::Instance) SFXController::Instance->PlaySFX(sound.randomClip, volumeModifier);
}

}  // namespace gloam
