/*
 * Changes how things look from frame to frame: the camera's picture, objects that turn or leave
 * their parent, the forge's hammer blow, and clips played in real time. A blow runs as two
 * routines side by side, one moving the panel around the resting place in defPos_, the other
 * swelling and lighting the preview. For clips, OnFrame moves time_ on, ShowPose turns it into a
 * pose and the events now due, and Complete tells the listeners.
 */
#include "game/ui/screen_effects.h"

#include "game/core/game_manager.h"
#include "game/economy/crafting_forge_ui.h"
#include "platform/animation/animation_clip.h"
#include "platform/animation/clip_player.h"
#include "platform/render/camera.h"
#include "platform/scene/app.h"
#include "platform/widgets/image.h"

namespace gloam {
namespace {

constexpr char kBrightnessShader[] = R"(
uniform float _Brightness;
vec4 Shade(vec2 uv) {
    vec4 color = texture(source, uv);
    return vec4(color.rgb * _Brightness, color.a);
})";

constexpr float kShakeStepSeconds = 0.03f;
constexpr float kPreviewShake = 1.7f;
constexpr float kPreviewRestingLight = 0.75f;
constexpr float kPunchHoldSeconds = 0.2f;
constexpr float kPunchFallRate = 0.5f;

// Needs the forge screen to exist with its preview image set, so a shake or punch may run only
// while it does.
Image& Preview() {
    return *CraftingForgeUI::Instance->img_resultPreview;
}

}  // namespace

REFLECT(Brightness, ImageEffect) {
    FIELDS(brightness);
}
REFLECT(BillBoard, Component) {}
REFLECT(ScreenShake, Component) {
    FIELDS(ScreenUI, img_pushEffect, punchSFX);
    METHODS(StartShake, StartShake_2);
}
REFLECT(AnimateEvenWhenPaused, Component) {
    FIELDS(_playOnAwake_ifNotNull, clip, _playbackSpeed);
}
REFLECT(AutoRotator, Component) {
    FIELDS(speed);
}
REFLECT(DetachBeforeDestroy, Component) {
    FIELDS(objects);
}
REFLECT(DetachOnSpawn, Component) {}

void Brightness::Apply(const RenderTexture& source, RenderTexture& destination) {
    Material material;
    material.shader = kBrightnessShader;
    material.floats = {{"_Brightness", brightness}};
    Blit(source, destination, &material);
}

void BillBoard::OnFrame() {
    if (const Ref<Camera> camera = Camera::Main()) Owner()->SetAngle(camera->Owner()->Angle());
}

void ScreenShake::Strike(Blow blow) {
    if (!shaking_) defPos_ = ScreenUI->Position2D();  // In mid-shake the panel is not where it rests.
    StartShakeFunction(blow.shakeSeconds, blow.shakePower, kShakeStepSeconds);
    StartPunchFunction(blow.punchSeconds, blow.punchSize);
    if (SFXController::Instance) SFXController::Instance->PlaySFX(punchSFX, 1);
}

void ScreenShake::StartShakeFunction(float shakeTime, float shakePower, float timestep) {
    // A stopped routine never reaches its own closing lines, so the panel is put back here before
    // the next shake starts from defPos_.
    ScreenUI->SetPosition2D(defPos_);
    shaking_.Stop();
    shaking_ = Start(Shake(shakeTime, shakePower, timestep));
}

void ScreenShake::StartPunchFunction(float effectTime, float effectMax) {
    ScreenUI->SetPosition2D(defPos_);
    punching_.Stop();
    punching_ = Start(Punch(effectTime, effectMax));
}

Routine ScreenShake::Shake(float seconds, float power, float step) {
    const auto direction = [this] { return Vec2::FromAngle(random_.Range(0.f, 360.f)); };
    for (; seconds > 0; seconds -= step) {
        Preview().Box()->offset = direction() * kPreviewShake;
        ScreenUI->SetPosition2D(defPos_ + direction() * power);
        co_await RealSeconds(step);
    }
    Preview().Box()->offset = {};
    ScreenUI->SetPosition2D(defPos_);
}

Routine ScreenShake::Punch(float seconds, float size) {
    // The amount rises by 1 in the given seconds, whatever the size: a blow of 0.2 s and 0.15
    // peaks after about 0.03 s, holds for 0.2 s and takes 0.3 s to fall.
    for (float amount = 0; amount < size; amount += Time::RealDelta() / seconds) {
        ShowPunch(amount);
        co_await NextFrame();
    }
    co_await RealSeconds(kPunchHoldSeconds);
    for (float amount = size; amount > 0; amount -= kPunchFallRate * Time::RealDelta()) {
        ShowPunch(amount);
        co_await NextFrame();
    }
    ShowPunch(0);
}

void ScreenShake::ShowPunch(float amount) const {
    const float light = kPreviewRestingLight + amount;
    Preview().Owner()->SetLocalScale(1 + amount);
    Preview().color = {light, light, light, 1};
    img_pushEffect->color = colors::kWhite.WithAlpha(amount);
}

void AnimateEvenWhenPaused::OnCreate() {
    Destroy(GetComponent<ClipPlayer>());
    if (!_playOnAwake_ifNotNull) return;
    clip = _playOnAwake_ifNotNull;
    SetToFirstFrame();
    isAnimating_ = skipNextUpdate_ = true;
}

void AnimateEvenWhenPaused::Play() {
    if (!clip) return;
    time_ = 0;
    nextEvent_ = 0;
    isAnimating_ = true;
}

void AnimateEvenWhenPaused::Play(Ref<Object> listener, std::function<void()> onComplete) {
    if (!clip) return;
    onComplete_.StopListening(listener);
    onComplete_.Listen(listener, std::move(onComplete));
    SetToFirstFrame();
    isAnimating_ = true;
}

void AnimateEvenWhenPaused::SetToFirstFrame() {
    if (!clip) return;
    time_ = 0;
    nextEvent_ = 0;
    ShowPose();
}

void AnimateEvenWhenPaused::ToLastFrame_thenComplete(bool force_even_ifNot_playingClip) {
    if (!clip || !(isAnimating_ || force_even_ifNot_playingClip)) return;
    // Jumping to the end makes ShowPose send the events still waiting. isAnimating_ is cleared
    // before Complete, so a callback that calls Play is not undone.
    time_ = clip->Length();
    ShowPose();
    isAnimating_ = false;
    Complete();
}

void AnimateEvenWhenPaused::OnFrame() {
    if (std::exchange(skipNextUpdate_, false)) return;
    if (!clip || !isAnimating_) {
        if (_on_noAnimPlaying) _on_noAnimPlaying();
        return;
    }
    // The pose is shown before time moves on. A 1 s clip with frames of 0.4 s shows 0, 0.4, 0.8
    // and then 1, as ShowPose caps 1.2; a looping one carries on from 0.2.
    ShowPose();
    if (time_ < clip->Length()) {
        time_ += Time::RealDelta() * _playbackSpeed;
        return;
    }
    isAnimating_ = clip->Loops();
    if (isAnimating_) time_ = Repeat(time_, clip->Length());
    Complete();
}

// The events of a looping clip fire in its first lap only.
void AnimateEvenWhenPaused::ShowPose() {
    if (!poser_) poser_.emplace(Owner());
    poser_->Show(clip, std::min(time_, clip->Length()));
    // Events must be in order of time, as the loop stops at the first one not yet due. The index
    // moves on before Send, so an event that shows a pose itself is not sent again.
    while (HasIndex(clip->Events(), nextEvent_) && clip->Events()[nextEvent_].time <= time_) {
        clip->Events()[nextEvent_++].Send(Owner());
    }
}

void AnimateEvenWhenPaused::Complete() {
    // The listeners are taken out before they run, so each is called once, and one added by a
    // callback waits for the next end.
    std::exchange(onComplete_, {}).Invoke();
}

void DetachBeforeDestroy::OnDestroy() {
    if (App::IsQuitting() || !GameManager::Instance) return;
    for (const Ref<SceneObject>& part : objects) {
        // Without a parent the part is no longer destroyed along with this object.
        if (part) part->SetParent(nullptr);
    }
}

}  // namespace gloam
