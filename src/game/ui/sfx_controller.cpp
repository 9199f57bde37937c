/*
 * Plays sound effects through a single audio source, scaling positioned ones by the squared
 * distance to the nearest camera. The positioned overloads narrow down to the plain ones, with a
 * detour through a routine when there is a delay. A jingle takes its own path: it lowers the
 * music, plays, and brings the music back to the stored volume. One routine handle is kept for
 * that, so a new jingle replaces the one under way.
 */
#include "game/ui/sfx_controller.h"

#include "game/core/file_based_prefs.h"
#include "game/player/camera_controller.h"
#include "game/ui/music_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/widgets/control.h"

namespace gloam {
namespace {

constexpr float kDefaultSoundVolume = 0.8f;
constexpr float kDefaultMusicVolume = 0.65f;
constexpr float kNoCameraDistance = 999;

constexpr float kDuckedShare = 0.4f;
constexpr float kDuckPerFrame = 0.1f;
constexpr float kRecoveryPerFrame = 0.05f;
constexpr float kDuckedShareOfClip = 0.4f;

float SqrDistanceToListener(Vec2 position) {
    // Without cameras the distance is 999, far beyond the default range of 36, so such sounds stay
    // silent.
    return CameraController::Instance ? CameraController::Instance->NearestCamDistanceSqr(position) : kNoCameraDistance;
}

Ref<AudioSource> MusicSource() {
    return MusicController::Instance ? MusicController::Instance->GetComponent<AudioSource>() : nullptr;
}

void RestoreMusicVolume() {
    if (MusicSource()) MusicSource()->volume = FileBasedPrefs::GetFloat("music", kDefaultMusicVolume);
}

}  // namespace

REFLECT(SFX_ContainerCreatures) {
    FIELDS(dodgeSound);
}

REFLECT(SFXController, Component) {
    FIELDS(DefMenuSound, creaturesSFX);
    METHODS(PlaySFX_Override, ChangeVolumeSound);
    // The cast picks one overload, since the bare name PlaySFX is ambiguous.
    type.AddMethod<static_cast<void (Self::*)(const Shared<AudioClip>&)>(&Self::PlaySFX)>("PlaySFX");
}

void SFXController::OnCreate() {
    Instance = this;
    // Must precede the volume call, which writes to this source.
    AS = GetComponent<AudioSource>();
    ChangeVolumeSound(FileBasedPrefs::GetFloat("sound", kDefaultSoundVolume));
}

void SFXController::PlaySFX(const Shared<AudioClip>& clip) {
    AS->PlayOneShot(clip);
}

void SFXController::PlaySFX(const AudioClipSet& clips, float volume) {
    if (!clips.empty()) AS->PlayOneShot(PickClip(clips), volume);
}

// A set of one costs no draw. The picks come from the controller's own dice: what is heard, and so where the cameras
// are, must not change what the game draws next.
const Shared<AudioClip>& SFXController::PickClip(const AudioClipSet& clips) {
    return clips.size() == 1 ? clips.front() : clips[picks_.Range(0, static_cast<int>(clips.size()))];
}

void SFXController::PlaySFX(const Shared<AudioClip>& clip, Vec2 position, float delay, float volume, float maxDist) {
    if (clip) PlaySFX(AudioClipSet{clip}, position, delay, volume, maxDist);
}

void SFXController::PlaySFX(const AudioClipSet& clips, Vec2 position, float delay, float volume, float maxDist) {
    if (clips.empty()) return;
    if (delay != 0) {
        Start(PlaySFXDelay(clips, position, delay));
    } else if (const float distance = SqrDistanceToListener(position); distance < maxDist) {
        // Fades linearly in squared distance: three units away is 9 of 36, so the sound keeps 0.75
        // of its volume.
        PlaySFX(clips, (1 - distance / maxDist) * volume);
    }
}

// Takes the clips by value, as the caller's set may be gone after the wait. Distance is measured
// when the sound is due, not when it was asked for.
Routine SFXController::PlaySFXDelay(AudioClipSet clips, Vec2 position, float delay) {
    if (clips.empty()) co_return;
    co_await Seconds(delay);
    PlaySFX(clips, position);
}

void SFXController::PlaySFX_Override(const Shared<AudioClip>& clip) {
    tempCoroutine.Stop();
    // An interrupted jingle leaves the music lowered. Restoring it first keeps the next one from
    // taking that lowered level for full volume.
    RestoreMusicVolume();
    if (clip) tempCoroutine = Start(DuckMusicUnder(clip));
}

Routine SFXController::DuckMusicUnder(Shared<AudioClip> clip) {
    const Ref<AudioSource> music = MusicSource();
    if (!music) co_return;
    const float fullVolume = music->volume;
    // From 0.65 the floor is 0.26, so four frames bring it to about 0.25. The source is checked
    // again after every wait, as it may have vanished meanwhile.
    while (music && music->volume > kDuckedShare * fullVolume) {
        music->volume = Clamp01(music->volume - kDuckPerFrame);
        co_await EndOfFrame();
    }
    PlaySFX(clip);
    // The music starts to rise with the clip still sounding: after 4 seconds of a 10-second one.
    co_await RealSeconds(kDuckedShareOfClip * clip->length);
    while (music && music->volume < fullVolume) {
        music->volume += kRecoveryPerFrame;
        co_await EndOfFrame();
    }
    // Steps of 0.05 can overshoot, so the stored volume has the last word.
    RestoreMusicVolume();
}

void SFXController::ChangeVolumeSound(float value) {
    AS->volume = Control::soundVolume = Clamp01(value);
}

}  // namespace gloam
