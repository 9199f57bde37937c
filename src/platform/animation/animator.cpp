/*
 * Plays a graph through a StateMachine that Machine() makes on demand and makes anew once graph is
 * another than the one it was built for, so a new graph takes effect at the next call that needs
 * the machine. Time enters by OnPhysicsStep or OnLateFrame, as updateMode says, and both lead to
 * Advance. The machine hands back root motion as an offset in the object's own frame, which moves
 * the object at once or waits in pendingTravel_ for the physics step. Parameters are stored as
 * floats, and the bool, integer and trigger calls convert to and from them.
 */
#include "platform/animation/animator.h"

#include "platform/animation/state_machine.h"
#include "platform/physics/body.h"
#include "platform/render/renderer.h"

namespace gloam {

REFLECT_ENUM(Animator::UpdateMode, normal, physics, unscaled);

REFLECT(Animator, Component) {
    type.Order(kAnimationOrder);
    FIELDS(graph, speed, updateMode, applyRootMotion, posedWhileVisible);
}

const std::shared_ptr<StateMachine>& Animator::RemakeMachine() const {
    // Getters are const and may still have to make the machine, which takes its animator
    // non-const.
    const Ref<Animator> self = const_cast<Animator*>(this);
    const auto old = std::exchange(machine_, graph ? std::make_shared<StateMachine>(self, graph) : nullptr);
    machineGraph_ = graph.Target();
    // machine_ and machineGraph_ are already switched here, so a call on this animator during the
    // restart meets the new machine instead of coming back to this method, as long as graph stays
    // the same.
    if (old) old->Restart();
    // A step that plays it goes on to its end, and the machine with it.
    if (old && old->runningSteps_ > 0) retired_.push_back(old);
    return machine_;
}

bool Animator::HasParameter(std::string_view name) const {
    return graph && graph->FindParameter(name);
}

void Animator::SetBool(std::string_view name, bool value) {
    SetFloat(name, value);
}

void Animator::SetBool(AnimatorParameter& parameter, bool value) {
    // Besides testing for a graph, this call brings machine_ up to date with it, so the index
    // found below fits the machine that is written.
    if (!Machine()) return;
    if (parameter.graph_ != graph) {
        parameter.graph_ = graph;
        parameter.index_ = graph->FindParameter(parameter.name_);
    }
    // A name that the graph lacks leaves the index empty, and that is remembered too: no further
    // search until the graph changes.
    if (parameter.index_) machine_->SetValueAt(*parameter.index_, value);
}

bool Animator::GetBool(std::string_view name) const {
    return GetFloat(name) != 0;
}

void Animator::SetInteger(std::string_view name, int value) {
    SetFloat(name, static_cast<float>(value));
}

int Animator::GetInteger(std::string_view name) const {
    return RoundToInt(GetFloat(name));
}

void Animator::SetFloat(std::string_view name, float value) {
    if (Machine()) machine_->SetValue(name, value);
}

void Animator::SetFloat(std::string_view name, float value, float dampSeconds, float deltaSeconds) {
    // The gap to the target shrinks by the factor exp(-delta / damp), so two short steps close as
    // much of it as one long step. From 0 towards 10, with damp and delta both 0.1, the factor is
    // 0.37 and the result about 6.3. A damp time of zero would divide by zero, so it sets the
    // value outright.
    SetFloat(name, dampSeconds > 0 ? Lerp(value, GetFloat(name), std::exp(-deltaSeconds / dampSeconds)) : value);
}

float Animator::GetFloat(std::string_view name) const {
    const float* stored = Machine() ? machine_->Value(name) : nullptr;
    return stored ? *stored : 0;
}

void Animator::SetTrigger(std::string_view name) {
    // Unknown names stop here, so that triggered does not fire for them. For a known one the value
    // is stored first, and listeners find the trigger set.
    if (!HasParameter(name)) return;
    SetBool(name, true);
    triggered.Invoke(name);
}

void Animator::ResetTrigger(std::string_view name) {
    SetBool(name, false);
}

int Animator::LayerCount() const {
    return graph ? Count(graph->Layers()) : 0;
}

void Animator::SetLayerWeight(int layer, float weight) {
    if (float* stored = Machine() ? machine_->Weight(layer) : nullptr) *stored = Clamp01(weight);
}

float Animator::GetLayerWeight(int layer) const {
    const float* stored = Machine() ? machine_->Weight(layer) : nullptr;
    return stored ? *stored : 0;
}

AnimatorStateInfo Animator::CurrentState(int layer) const {
    return Machine() ? machine_->StateOf(layer) : AnimatorStateInfo();
}

std::string_view Animator::CurrentStateName(int layer) const {
    return Machine() ? machine_->StateNameOf(layer) : std::string_view();
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (Machine()) machine_->Request(state, layer, normalizedTime);
}

void Animator::Rebind() {
    // Travel from before the reset must not move the object in the next physics step.
    pendingTravel_ = {};
    // The local pointer keeps the machine alive if code run by the restart replaces it. machine_
    // is read directly, since making a machine only to reset it would be wasted.
    if (const std::shared_ptr<StateMachine> machine = machine_) machine->Restart();
}

void Animator::Advance(float seconds) {
    StateMachine* const machine = Machine().get();
    if (!machine) return;
    // Game code may change the graph in the middle of the step: a machine replaced then is kept until its last step
    // ends, here, as if the step held it.
    struct Running {
        Animator& animator;
        StateMachine& machine;
        explicit Running(Animator& animator, StateMachine& machine) : animator(animator), machine(machine) {
            ++machine.runningSteps_;
        }
        // A copy would count the same step down twice.
        Running(const Running&) = delete;
        // This also runs when the step throws, so the count cannot stay up. If steps of one
        // machine nest, it falls from 2 to 1 to 0, and only the outermost lets the machine go.
        ~Running() {
            if (--machine.runningSteps_ == 0 && !animator.retired_.empty()) [[unlikely]]
                animator.Release(machine);
        }
    } running(*this, *machine);
    const bool pose = !posedWhileVisible || posedWhileVisible->IsVisible();
    // A negative speed counts as zero: the machine halts and never runs backwards.
    const Vec2 travel = machine->Advance(std::max(0.f, seconds * speed), pose);
    if (applyRootMotion && travel != Vec2()) Travel(travel);
}

void Animator::Release(const StateMachine& machine) {
    const auto retired = std::ranges::find(retired_, &machine, &std::shared_ptr<StateMachine>::get);
    // The machine that just ended its step may still be the current one, while a different one
    // waits in the list.
    if (retired == retired_.end()) return;
    // Out of the list first: what the machine's end runs may replace another.
    const std::shared_ptr<StateMachine> last = std::move(*retired);
    retired_.erase(retired);
}

// A dynamic body makes the way in its physics step, so that walls stop it.
void Animator::Travel(Vec2 localOffset) {
    const Vec2 offset = localOffset.Rotated(Owner()->Angle());
    const Ref<Body> body = GetComponent<Body>();
    if (body && body->IsDynamic() && body->simulated) {
        // Several frames may pass before one physics step, so their offsets add up.
        pendingTravel_ += offset;
    } else {
        Owner()->Translate(offset);
    }
}

void Animator::OnPhysicsStep() {
    // Advancing comes first, so that travel from this step is used in this step.
    if (updateMode == UpdateMode::physics) Advance(Time::Delta());
    if (pendingTravel_ == Vec2()) return;
    const Vec2 goal = Position2D() + std::exchange(pendingTravel_, {});
    if (const Ref<Body> body = GetComponent<Body>()) body->MovePosition(goal);
}

void Animator::OnLateFrame() {
    if (updateMode != UpdateMode::physics)
        Advance(updateMode == UpdateMode::normal ? Time::Delta() : Time::RealDelta());
}

void Animator::OnDisable() {
    if (!Owner()->ActiveInHierarchy()) Rebind();
}

void Animator::Validate() const {
    if (!graph) return;
    const Poser poser(Owner());
    for (const AnimatorGraph::Layer& layer : graph->Layers()) {
        for (const AnimatorGraph::State& state : layer.states) {
            // Behaviours are built and dropped at once, for the DataError that Build throws on bad
            // fields.
            for (const AnimatorGraph::Motion& motion : state.motions) poser.CheckFits(*motion.clip);
            for (const AnimatorGraph::BehaviourPlan& behaviour : state.behaviours) behaviour.Build(Owner().Get());
        }
    }
}

}  // namespace gloam
