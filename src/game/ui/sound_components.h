// Small components that let content play sounds and follow the effects volume.
#pragma once

#include "game/ui/sfx_controller.h"
#include "platform/widgets/pointer.h"

namespace gloam {

class ClipPlayer;
class MusicController;
class Slider;

// Plays one of its clips where it stands, when an animation or a control says so.
class AudioSourceSimple : public Component {
public:
    AudioClipSet sfx_array;
    float volume = 1;
    float maxDist = SFXController::kDefaultRange;

    void PlaySFX();
};

// Keeps the audio source on its object, or below it, at the effects volume.
class AudioVolume : public Component {
public:
    float volumeMod = 1;

    void ChangeVolume(float value);

    void OnEnable() override;
};

// A pair of volume sliders. It applies them at once; storing them is left to the settings screen.
class SoundManager : public Component {
public:
    Ref<Slider> soundSlider;
    Ref<Slider> musicSlider;
    Shared<AudioClip> sound;

    void LoadSoundVolume();
    void SaveSoundVolume();
    void ChangeVolume();

private:
    Routine ClickUnlessDragging();

    Ref<MusicController> MC;
    Ref<SFXController> SC;
};

struct AudioWithDelay {
    AudioClipSet randomClip;
    float delay = 0;  // real seconds
};

// Answers a click with an animation and sounds timed to it.
class UI_AnimationOnClick : public Component, public PointerListener {
public:
    std::string _newAnimationID;
    std::vector<AudioWithDelay> playSFX;
    float volumeModifier = 1;

    void OnClick(const PointerEvent& event) override;

private:
    Routine PlayLater(AudioWithDelay sound);

    Ref<ClipPlayer> _anim;
};

}  // namespace gloam
