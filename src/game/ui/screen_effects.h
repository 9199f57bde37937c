// Small presentation components for cameras, effects and panels.
#pragma once

#include "game/ui/sfx_controller.h"
#include "platform/animation/poser.h"
#include "platform/render/image_effects.h"

namespace gloam {

class Image;

// Beside a camera: multiplies its picture.
class Brightness : public ImageEffect {
public:
    float brightness = 1;

    void Apply(const RenderTexture& source, RenderTexture& destination) override;
};

// Keeps its object upright to the main camera.
class BillBoard : public Component {
public:
    void OnFrame() override;
};

// The forge screen's hammer blows: the panel trembles while the preview swells and flashes.
class ScreenShake : public Component {
public:
    Ref<SceneObject> ScreenUI;
    Ref<Image> img_pushEffect;
    AudioClipSet punchSFX;

    void StartShake() { Strike({0.1f, 1.5f, 0.2f, 0.15f}); }
    void StartShake_2() { Strike({0.15f, 2.5f, 0.3f, 0.3f}); }
    void StartShakeFunction(float shakeTime, float shakePower, float timestep);
    void StartPunchFunction(float effectTime, float effectMax);

private:
    struct Blow {
        float shakeSeconds, shakePower, punchSeconds, punchSize;
    };

    void Strike(Blow blow);
    Routine Shake(float seconds, float power, float step);
    Routine Punch(float seconds, float size);
    void ShowPunch(float amount) const;

    Vec2 defPos_;
    RandomSource random_;
    RoutineHandle shaking_, punching_;
};

// Plays one clip in real time, and tells when it is over.
class AnimateEvenWhenPaused : public Component {
public:
    Shared<AnimationClip> _playOnAwake_ifNotNull, clip;
    float _playbackSpeed = 1;
    std::function<void()> _on_noAnimPlaying;

    void Play();
    // One callback to each listener; it runs once, at the end of the clip or of its first lap.
    void Play(Ref<Object> listener, std::function<void()> onComplete);
    void SetToFirstFrame();
    void ToLastFrame_thenComplete(bool force_even_ifNot_playingClip);
    void setPlaybackSpeed(float speedMultiplier) { _playbackSpeed = speedMultiplier; }
    bool isPlaying() const { return isAnimating_; }

    void OnCreate() override;
    void OnFrame() override;

private:
    void ShowPose();
    void Complete();

    std::optional<Poser> poser_;
    Event<> onComplete_;
    float time_ = 0;
    int nextEvent_ = 0;
    bool isAnimating_ = false;
    bool skipNextUpdate_ = false;
};

class AutoRotator : public Component {
public:
    float speed = 1;  // Degrees a physics step.

    void OnPhysicsStep() override { Owner()->Rotate(speed); }
};

// Lets parts outlive it in a run, such as a trail that has still to fade.
class DetachBeforeDestroy : public Component {
public:
    std::vector<Ref<SceneObject>> objects;

    void OnDestroy() override;
};

class DetachOnSpawn : public Component {
public:
    void OnFirstFrame() override { Owner()->SetParent(nullptr); }
};

}  // namespace gloam
