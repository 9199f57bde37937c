// Tweens carry a value to a goal over time:
//     Tween::MoveY(panel, -800, 0.3f).Delay(0.05f).Easing(Ease::inBack).OnComplete([=] { panel->SetActive(false); });
// They run in real time, so they go on while the game is paused; they read their starting value when their delay is
// over, and end silently when their object is destroyed. A Tween is only a handle, and may be dropped.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/common/color.h"
#include "platform/common/vec.h"
#include "platform/scene/scene.h"
#include "platform/tween/ease.h"

namespace gloam {

class Tween {
public:
    // Puts the value where it belongs at an eased progress.
    using Step = std::function<void(float progress)>;

    // Local position and scale.
    static Tween Move(Ref<SceneObject> object, Vec3 to, float seconds);
    static Tween MoveX(Ref<SceneObject> object, float to, float seconds);
    static Tween MoveY(Ref<SceneObject> object, float to, float seconds);
    static Tween Scale(Ref<SceneObject> object, Vec3 to, float seconds);
    static Tween Scale(Ref<SceneObject> object, float to, float seconds);
    // Swings the scale out by `punch` and lets it settle where it began. `vibrato` is swings per second;
    // `elasticity`, 0 to 1, is how far it swings back past the start.
    static Tween PunchScale(Ref<SceneObject> object, Vec3 punch, float seconds, int vibrato, float elasticity);

    // For any component with a reflected `color` field; Fade also serves one with an `alpha` field.
    static Tween Tint(Ref<Component> target, Color to, float seconds);
    static Tween Fade(Ref<Component> target, float alpha, float seconds);

    static Tween Value(Ref<SceneObject> owner, float from, float to, float seconds, std::function<void(float)> set);
    // `begin` is called when the delay is over.
    static Tween Custom(Ref<SceneObject> owner, float seconds, std::function<Step()> begin);

    // Killing leaves the value where it is and calls no completion.
    static void KillAllOf(Ref<SceneObject> object);
    static void KillAll();

    Tween Easing(Ease ease) const;  // outQuad unless set
    Tween Delay(float seconds) const;
    Tween OnComplete(std::function<void()> callback) const;
    Tween InGameTime() const;

    void Kill() const;
    bool IsRunning() const;
    // Whether this handle was ever given a tween.
    explicit operator bool() const { return id_ != 0; }

private:
    std::uint64_t id_ = 0;
};

}  // namespace gloam
