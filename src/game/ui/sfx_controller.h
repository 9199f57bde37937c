// The one service through which every sound effect is played: plainly, or fading with distance from the cameras.
// A missing clip or an empty set plays nothing.
#pragma once

#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/scene/scene.h"

namespace gloam {

class AudioSource;

// One of them is picked at random each time.
using AudioClipSet = std::vector<Shared<AudioClip>>;

struct SFX_ContainerCreatures {
    Shared<AudioClip> dodgeSound;
};

class SFXController : public Component {
public:
    // Ranges are squared distances: this is six units.
    static constexpr float kDefaultRange = 36;

    static inline Ref<SFXController> Instance;
    // Every controller picks the same clips in the same order.
    static constexpr std::uint64_t kPicksSeed = 0x5F3C;

    Ref<AudioSource> AS;
    Shared<AudioClip> DefMenuSound;
    SFX_ContainerCreatures creaturesSFX;

    void PlaySFX(const Shared<AudioClip>& clip);
    void PlaySFX(const AudioClipSet& clips, float volume = 1);
    // A delayed sound always has the default range and full volume.
    void PlaySFX(const Shared<AudioClip>& clip, Vec2 position, float delay = 0, float volume = 1,
                 float maxDist = kDefaultRange);
    void PlaySFX(const AudioClipSet& clips, Vec2 position, float delay = 0, float volume = 1,
                 float maxDist = kDefaultRange);
    Routine PlaySFXDelay(AudioClipSet clips, Vec2 position, float delay);
    // Plays a jingle over lowered music.
    void PlaySFX_Override(const Shared<AudioClip>& clip);
    void ChangeVolumeSound(float value);

    void OnCreate() override;

private:
    Routine DuckMusicUnder(Shared<AudioClip> clip);
    const Shared<AudioClip>& PickClip(const AudioClipSet& clips);

    RoutineHandle tempCoroutine;
    RandomSource picks_{kPicksSeed};
};

}  // namespace gloam
