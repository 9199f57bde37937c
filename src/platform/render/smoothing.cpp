/*
 * Remembers for each object drawn lately what its last physics step added, and takes the
 * unfinished share of that step off the transform it is drawn with. World() starts following an
 * object, PhysicsStep() measures its step, and BeginFrame() forgets objects that are gone or no
 * longer asked for.
 */
#include "platform/render/smoothing.h"

#include "platform/scene/app.h"

namespace gloam {
namespace {

// More than this in one step is a jump, which must not be smeared.
constexpr float kLongestStride = 1.5f;
constexpr float kWidestTurn = 0.6f;  // As the chord of the turn, for an axis of length 1.
constexpr int kFramesRemembered = 2;

Affine StepBetween(const Affine& before, const Affine& after) {
    Affine step{after.xAxis - before.xAxis, after.yAxis - before.yAxis, after.origin - before.origin};
    const bool jumped = step.origin.Length() > kLongestStride;
    if (jumped) step.origin = {};
    // A chord of 0.6 is a turn of about 35 degrees; measuring against the axis keeps that true for
    // scaled objects. A sharp turn alone loses only its turning, while a jump loses both.
    if (jumped || step.xAxis.Length() > kWidestTurn * after.xAxis.Length()) step.xAxis = step.yAxis = {};
    return step;
}

}  // namespace

REGISTER_SYSTEM(Smoothing, SystemOrder::kRender);

Smoothing::Smoothing() : enabled(!App::Options().headless) {}

Affine Smoothing::World(const SceneObject& object) {
    const Affine& now = object.World();
    Smoothing* self = FindSystem<Smoothing>();
    if (!self || !self->enabled || Time::InPhysicsStep()) return now;

    // An object already followed keeps its entry. A new one has a step of zero, so it is drawn
    // exactly where it is until a physics step has been measured.
    Motion& motion = self->motions_.try_emplace(object.InstanceId(), Motion{&object, now}).first->second;
    motion.lastAsked = Time::FrameCount();
    // With a step from 4 to 5 and a fraction of 0.25, the lag is 0.75 and the object is drawn at
    // 4.25.
    const float lag = 1 - Time::StepFraction();
    const Affine& step = motion.step;
    return {now.xAxis - step.xAxis * lag, now.yAxis - step.yAxis * lag, now.origin - step.origin * lag};
}

void Smoothing::BeginFrame() {
    ++revision_;
    std::erase_if(motions_, [](const auto& entry) {
        // An object last asked for in frame 10 stays through frame 12 and goes in frame 13.
        // Destroyed objects must go here, since the loop below uses every object left.
        return !entry.second.object || entry.second.lastAsked < Time::FrameCount() - kFramesRemembered;
    });
    // Starting afresh keeps a move made after the last physics step out of the next one's measure.
    for (auto& [id, motion] : motions_) motion.before = motion.object->World();
}

void Smoothing::PhysicsStep() {
    ++revision_;
    for (auto& [id, motion] : motions_) {
        if (!motion.object) continue;
        motion.step = StepBetween(motion.before, motion.object->World());
        motion.before = motion.object->World();
    }
}

}  // namespace gloam
