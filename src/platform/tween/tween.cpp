/*
 * Keeps the running tweens in one map by id and moves them once a frame. The factories wrap a
 * getter and a setter into a Motion, and the Tween they return holds only its id. The setting
 * methods look that id up again, so they do nothing once the tween has ended. A Motion waits out
 * its delay, calls begin once to get its step, then feeds the step eased progress until it
 * arrives.
 */
#include "platform/tween/tween.h"

#include <map>

#include "platform/scene/system.h"

namespace gloam {
namespace {

struct Motion {
    Ref<SceneObject> owner;
    float seconds = 0;
    std::function<Tween::Step()> begin;
    Tween::Step step;
    std::function<void()> onComplete;
    Ease ease = Ease::outQuad;
    float delay = 0;
    float elapsed = 0;
    bool inGameTime = false;
};

class TweenSystem : public System {
public:
    // Steps and completions may start and kill tweens, this one included; new ones first move in the next frame.
    void AfterFrame() override {
        // The copy shares the motions, so a callback may change the map without upsetting the loop
        // or destroying the motion that is being run.
        const auto running = motions;
        for (const auto& [id, motion] : running) {
            // Skips a tween that an earlier one killed in this same frame.
            if (!motions.contains(id)) continue;
            try {
                Advance(id, *motion);
            } catch (const std::exception& failure) {
                // A tween that throws is dropped, so it fails once rather than in each frame, and
                // the others still move.
                motions.erase(id);
                Log::Error("A tween of {0} failed: {1}", motion->owner ? motion->owner->Path() : "", failure.what());
            }
        }
    }

    void OnQuit() override { motions.clear(); }

    std::map<std::uint64_t, std::shared_ptr<Motion>> motions;
    std::uint64_t lastId = 0;

private:
    void Advance(std::uint64_t id, Motion& motion) {
        if (!motion.owner) {
            motions.erase(id);
            return;
        }
        // Counts the delay too. With delay 0.05 and seconds 0.3, an elapsed time of 0.2 leaves
        // 0.15 of motion: progress 0.5, which outQuad turns into 0.75.
        motion.elapsed += motion.inGameTime ? Time::Delta() : Time::RealDelta();
        const float moving = motion.elapsed - motion.delay;
        if (moving < 0) return;
        // Made only now, so that the starting value is read after the delay.
        if (!motion.step) motion.step = motion.begin();
        // A duration of zero arrives at once and so never reaches the division below.
        const bool arrived = moving >= motion.seconds;
        motion.step(arrived ? 1 : Eased(motion.ease, moving / motion.seconds));
        // The erase finds nothing if the step killed its own tween, and then no completion
        // follows. It comes before the callback, which therefore sees the tween as ended.
        if (arrived && motions.erase(id) > 0 && motion.onComplete) motion.onComplete();
    }
};

auto& Motions() {
    return SystemOf<TweenSystem>().motions;
}

template <class Value>
void Configure(std::uint64_t id, Value Motion::*setting, Value value) {
    // Ids start at 1, so an empty handle, with id 0, matches no motion.
    if (Motions().contains(id)) (*Motions()[id]).*setting = std::move(value);
}

// Exact at both ends.
template <class Value>
Value Blend(Value from, Value to, float progress) {
    return from * (1 - progress) + to * progress;
}

template <class Value>
Tween Carry(Ref<SceneObject> owner, Value to, float seconds, auto get, auto set) {
    return Tween::Custom(owner, seconds, [=]() -> Tween::Step {
        // The capture calls get when begin runs, not when the tween is made; from then on the
        // start stays fixed.
        return [=, from = Value(get())](float progress) { set(Blend(from, to, progress)); };
    });
}

Tween MoveAlong(Ref<SceneObject> object, float Vec3::*axis, float to, float seconds) {
    const auto place = [=](float coordinate) {
        // Reads the whole position afresh in each step, so that tweens of different axes can run
        // on one object together.
        Vec3 position = object->LocalPosition();
        position.*axis = coordinate;
        object->SetLocalPosition(position);
    };
    return Carry(
        object, to, seconds, [=] { return object->LocalPosition().*axis; }, place);
}

template <class Value>
Tween CarryField(Ref<Component> target, std::string_view path, Value to, float seconds) {
    const FieldLocation location = LocateField(target->GetClass(), target->Instance(), path);
    // The type must match exactly, because the cast below turns a bare address into a Value
    // pointer.
    if (!location || *location.field->id != typeid(Value)) {
        throw std::invalid_argument(Format("{0} has no field '{1}' to tween", target->GetClass().name, path));
    }
    auto* field = static_cast<Value*>(location.address);
    const auto write = [=](Value value) {
        // The tween belongs to the object, which can outlive this component; the bare field
        // pointer may be used only while the component lives.
        if (!target) return;
        *field = value;
        target->OnFieldsChanged();
    };
    return Carry(
        target->Owner(), to, seconds, [=] { return target ? *field : to; }, write);
}

// How far out a punch is at each of its turning points: out, back past the start, out again less far, and so to rest.
float Swing(int turn, int turns, float elasticity) {
    // With 4 turns and elasticity 0.5 the turning points are 0, 1, -0.375, 0.5 and 0.
    if (turn <= 0 || turn >= turns) return 0;
    const float strength = 1 - static_cast<float>(turn - 1) / static_cast<float>(turns);
    return turn % 2 == 1 ? strength : -elasticity * strength;
}

}  // namespace

REGISTER_SYSTEM(TweenSystem, SystemOrder::kTween);

Tween Tween::Custom(Ref<SceneObject> owner, float seconds, std::function<Step()> begin) {
    const auto motion = std::make_shared<Motion>();
    motion->owner = owner;
    motion->seconds = seconds;
    motion->begin = std::move(begin);
    Tween tween;
    tween.id_ = ++SystemOf<TweenSystem>().lastId;
    Motions()[tween.id_] = motion;
    return tween;
}

Tween Tween::Value(Ref<SceneObject> owner, float from, float to, float seconds, std::function<void(float)> set) {
    return Carry(
        owner, to, seconds, [=] { return from; }, set);
}

Tween Tween::Move(Ref<SceneObject> object, Vec3 to, float seconds) {
    const auto place = [=](Vec3 position) { object->SetLocalPosition(position); };
    return Carry(
        object, to, seconds, [=] { return object->LocalPosition(); }, place);
}

Tween Tween::MoveX(Ref<SceneObject> object, float to, float seconds) {
    return MoveAlong(object, &Vec3::x, to, seconds);
}

Tween Tween::MoveY(Ref<SceneObject> object, float to, float seconds) {
    return MoveAlong(object, &Vec3::y, to, seconds);
}

Tween Tween::Scale(Ref<SceneObject> object, Vec3 to, float seconds) {
    const auto resize = [=](Vec3 scale) { object->SetLocalScale(scale); };
    return Carry(
        object, to, seconds, [=] { return object->LocalScale(); }, resize);
}

Tween Tween::Scale(Ref<SceneObject> object, float to, float seconds) {
    return Scale(object, Vec3(to, to, to), seconds);
}

// Adds only its own change in each step, so that punches can overlap and still leave the scale as it was.
Tween Tween::PunchScale(Ref<SceneObject> object, Vec3 punch, float seconds, int vibrato, float elasticity) {
    // Two turns are the least that show anything: out at turn 1 and at rest at turn 2. A single
    // turn would start and end at rest.
    const int turns = std::max(2, TruncateToInt(static_cast<float>(vibrato) * seconds));
    const auto swing = [=, applied = 0.0f](float progress) mutable {
        const float place = progress * static_cast<float>(turns);
        const int turn = TruncateToInt(place);
        // Each stretch between turning points is eased by itself, which is why the tween as a
        // whole runs linear.
        const float between = Eased(Ease::outQuad, place - static_cast<float>(turn));
        const float out = Blend(Swing(turn, turns, elasticity), Swing(turn + 1, turns, elasticity), between);
        // If 0.4 of the punch is applied and 0.6 is due, this adds 0.2. At progress 1 both swings
        // are 0, so the last step takes back whatever is still applied.
        object->SetLocalScale(object->LocalScale() + punch * (out - std::exchange(applied, out)));
    };
    // Every start takes a fresh copy that has applied nothing yet.
    return Custom(object, seconds, [=] { return Step(swing); }).Easing(Ease::linear);
}

Tween Tween::Tint(Ref<Component> target, Color to, float seconds) {
    return CarryField(target, "color", to, seconds);
}

Tween Tween::Fade(Ref<Component> target, float alpha, float seconds) {
    // A field named alpha is preferred; without one, the alpha part of color is carried.
    return CarryField(target, target->GetClass().FindField("alpha") ? "alpha" : "color.a", alpha, seconds);
}

void Tween::KillAllOf(Ref<SceneObject> object) {
    std::erase_if(Motions(), [&](const auto& entry) { return entry.second->owner == object; });
}

void Tween::KillAll() {
    Motions().clear();
}

Tween Tween::Easing(Ease ease) const {
    Configure(id_, &Motion::ease, ease);
    return *this;
}

Tween Tween::Delay(float seconds) const {
    Configure(id_, &Motion::delay, seconds);
    return *this;
}

Tween Tween::OnComplete(std::function<void()> callback) const {
    Configure(id_, &Motion::onComplete, std::move(callback));
    return *this;
}

Tween Tween::InGameTime() const {
    Configure(id_, &Motion::inGameTime, true);
    return *this;
}

void Tween::Kill() const {
    Motions().erase(id_);
}

bool Tween::IsRunning() const {
    // True during the delay as well. An entry whose owner is gone stays until the next AfterFrame,
    // so the owner is tested too.
    return Motions().contains(id_) && Motions()[id_]->owner;
}

}  // namespace gloam
