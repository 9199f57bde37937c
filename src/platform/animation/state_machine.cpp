/*
 * Carries every layer of an animator through the states of its graph, one Advance() at a time. A
 * step goes over all layers in rounds: enter or switch states, pass time, pose, send events, then
 * update behaviours and try exit times. Each layer keeps a list of visits, the newest being
 * current and the older ones fading out beneath it. Game code called along the way may restart the
 * machine or destroy the animator; restarted_ then ends the rest of the step, so it is checked
 * after such calls.
 */
#include "platform/animation/state_machine.h"

namespace gloam {
namespace {

// Each motion gives way linearly towards each of the others; for one parameter that is plain interpolation.
float Influence(Vec2 own, Vec2 point, const std::vector<AnimatorGraph::Motion>& motions) {
    // The smallest result over all others counts. With motions at 0 and 1 and the point at 0.25,
    // the first gets 1 - 0.25 = 0.75 and the second 1 - 0.75 = 0.25.
    float influence = 1;
    for (const AnimatorGraph::Motion& other : motions) {
        const Vec2 way = other.place - own;
        // A motion in the same place, which includes this one itself, is passed over, as it would
        // mean dividing by zero.
        if (way != Vec2()) influence = std::min(influence, Clamp01(1 - Dot(point - own, way) / way.SqrLength()));
    }
    return influence;
}

}  // namespace

StateMachine::StateMachine(Ref<Animator> animator, Shared<AnimatorGraph> graph)
    : animator_(animator), graph_(std::move(graph)), poser_(animator->Owner()) {
    for (const AnimatorGraph::Parameter& parameter : graph_->Parameters()) values_.push_back(parameter.initial);
    for (const AnimatorGraph::Layer& layer : graph_->Layers()) layers_.emplace_back().weight = layer.weight;
}

const float* StateMachine::Value(std::string_view parameter) const {
    const std::optional<int> index = graph_->FindParameter(parameter);
    // The pointer stays good as long as the machine, because values_ does not grow after the
    // constructor.
    return index ? &values_[*index] : nullptr;
}

void StateMachine::SetValue(std::string_view parameter, float value) {
    const std::optional<int> index = graph_->FindParameter(parameter);
    if (index) SetValueAt(*index, value);
}

void StateMachine::StopIfGone() {
    if (!animator_) restarted_ = true;
}

void StateMachine::Unsettle() {
    for (Layer& layer : layers_) layer.settled = false;
}

float* StateMachine::Weight(int layer) {
    return IsValid(layer) ? &layers_[layer].weight : nullptr;
}

AnimatorStateInfo StateMachine::StateOf(int layer) const {
    if (!IsValid(layer)) return {};
    // Before the first step no visit exists, so the start state is reported by name alone.
    if (layers_[layer].visits.empty()) return {PlanOf(layer, graph_->Layers()[layer].start).name};
    const Visit& visit = layers_[layer].visits.back();
    const State& state = PlanOf(layer, visit.state);
    return {state.name, visit.progress, Length(state, visit)};
}

void StateMachine::Request(std::string_view state, int layer, float normalizedTime) {
    const std::optional<int> index = IsValid(layer) ? graph_->Layers()[layer].FindState(state) : std::nullopt;
    if (!index) return Log::Error("The animator {0} has no state {1} in layer {2}", graph_->AssetName(), state, layer);
    // A later request before the next step replaces this one.
    std::unique_ptr<Visit>& requested = layers_[layer].requested;
    requested = std::make_unique<Visit>();
    Visit& visit = *requested;
    visit.state = *index;
    // Starting partway counts the events before that point as sent. Otherwise announced stays at
    // kBeforeStart, which SendEvents() hands on as it is.
    if (normalizedTime > 0) visit.progress = visit.announced = normalizedTime;
}

void StateMachine::Restart() {
    for (int layer = 0; layer < Count(layers_); ++layer) {
        // The exit must come before the visits are cleared, since Notify() reads the state from
        // the last of them.
        Leave(layer);
        layers_[layer].visits.clear();
        layers_[layer].current = nullptr;
        layers_[layer].requested.reset();
    }
    // This writes past SetValueAt(), so the layers have to be unsettled by hand.
    std::ranges::transform(graph_->Parameters(), values_.begin(), &AnimatorGraph::Parameter::initial);
    Unsettle();
    // If a step is under way, this makes it drop what is left; the next Advance() clears it.
    restarted_ = true;
    poser_.ReturnToRest();
}

Vec2 StateMachine::Advance(float seconds, bool pose) {
    restarted_ = false;
    // A machine has its graph's layers from the start, whatever game code its steps call.
    const int layers = Count(layers_);
    const auto eachLayer = [this, layers](auto&& step) {
        for (int layer = 0; layer < layers && !restarted_; ++layer) step(layer);
    };
    // If game code takes a step within this one, steps_ no longer equals this number. The flags in
    // rounds may then describe states that have been left, so both later rounds run regardless.
    const std::uint64_t step = ++steps_;
    Vec2 travel;
    Rounds rounds;
    eachLayer([&](int layer) { BeginStep(layer); });
    eachLayer([&](int layer) { travel += PassTime(layer, seconds, rounds); });
    if (pose && !restarted_) ShowPose();
    // Only a step of its own, which game code may take meanwhile, moves a layer to another state before its round.
    if (rounds.speak || steps_ != step) eachLayer([&](int layer) { SendEvents(layer); });
    if (rounds.end || steps_ != step) eachLayer([&](int layer) { EndStep(layer); });
    return travel;
}

void StateMachine::BeginStep(int layer) {
    if (std::unique_ptr<Visit>& requested = layers_[layer].requested) {
        Visit visit = std::move(*requested);
        // Emptied before Enter() runs game code, so that a request made there is kept for the next
        // step. The visit has no fade, so it is fully present at once and PassTime() drops the
        // older ones.
        requested.reset();
        return Enter(layer, std::move(visit));
    }
    if (layers_[layer].visits.empty()) Enter(layer, {.state = graph_->Layers()[layer].start});
    // A start state entered just above can be left again in this same step if a transition without
    // an exit time is open.
    if (!restarted_ && !layers_[layer].settled) FollowTransition(layer, false);
}

Vec2 StateMachine::PassTime(int layer, float seconds, Rounds& rounds) {
    std::vector<Visit>& visits = layers_[layer].visits;
    Vec2 travel;
    for (Visit& visit : visits) {
        const State& state = PlanOf(layer, visit.state);
        // Fading visits are blended anew too, so they keep following the parameters. This has to
        // precede Length(), which weighs the clips by these shares.
        if (!state.blendParameters.empty()) visit.shares = Shares(state);
        float speed = state.speed;
        for (const int parameter : state.speedParameters) speed *= values_[parameter];
        const float before = visit.progress;
        // Progress is not wrapped: 2.5 is halfway through the third round. With 0.1 seconds, speed
        // 2 and a length of 0.5 it grows by 0.4. A negative speed holds the state still rather
        // than playing it backwards.
        visit.progress += std::max(0.f, seconds * speed) / Length(state, visit);
        // Fades run on the step's own seconds, whatever the speed of the state.
        visit.age += seconds;

        // The current visit, whose state the rounds after the pose read.
        if (&visit != &visits.back()) continue;
        rounds.speak |= state.speaks;
        rounds.end |= state.busyAtEnd;
        // A state that does not speak only notes how far it has come, which nothing reads before its round.
        if (!state.speaks) visit.announced = visit.progress;
        if (!state.travels) continue;
        for (int i = 0; i < Count(state.motions); ++i) {
            const AnimationClip& clip = *state.motions[i].clip;
            if (!clip.Travels()) continue;
            travel += ShareOf(visit, i) *
                      (clip.TravelAt(visit.progress * clip.Length()) - clip.TravelAt(before * clip.Length()));
        }
    }
    // A visit that is fully there hides all before it.
    for (int i = Count(visits) - 1; i > 0; --i) {
        if (visits[i].Presence() < 1) continue;
        visits.erase(visits.begin(), visits.begin() + i);
        break;
    }
    return travel * layers_[layer].weight;
}

void StateMachine::ShowPose() {
    for (int layer = 0; layer < Count(layers_); ++layer) {
        const std::vector<Visit>& visits = layers_[layer].visits;
        float remaining = layers_[layer].weight;
        for (auto visit = visits.rbegin(); visit != visits.rend(); ++visit) {
            // The newest visit takes its part first and leaves the rest to older ones. At 0.05
            // seconds into a fade of 0.2, it gets 0.25 of the layer's weight and a fully present
            // one before it the other 0.75.
            const float weight = remaining * visit->Presence();
            remaining -= weight;
            const State& state = PlanOf(layer, visit->state);
            for (int i = 0; i < Count(state.motions); ++i) {
                const Shared<AnimationClip>& clip = state.motions[i].clip;
                poser_.Mix(clip, clip->Wrap(visit->progress * clip->Length()), weight * ShareOf(*visit, i));
            }
        }
        poser_.FinishLayer();
    }
    // Switching a part on or off runs game code.
    poser_.Apply();
    StopIfGone();
}

// Only the current state speaks, and of a blend only the strongest clip, so that no blow lands twice or after its
// attack was interrupted.
void StateMachine::SendEvents(int layer) {
    Visit& visit = layers_[layer].visits.back();
    // Moved up before anything is sent or skipped, so events are not sent again by a step taken
    // within one, and those that pass while the weight is 0 are not made up for later.
    const float from = std::exchange(visit.announced, visit.progress);
    const State& state = *layers_[layer].current;
    if (!state.speaks || layers_[layer].weight <= 0) return;

    // Without shares this gives place 0, the only motion; among equals the first wins.
    const AnimationClip& clip = *state.motions[std::ranges::max_element(visit.shares) - visit.shares.begin()].clip;
    if (clip.Events().empty()) return;
    const float fromTime = from < 0 ? AnimationClip::kBeforeStart : from * clip.Length();
    for (const ClipEvent* event : clip.EventsBetween(fromTime, visit.progress * clip.Length())) {
        if (restarted_) return;
        animator_->Guarded([&] { event->Send(animator_->Owner()); });
        StopIfGone();
    }
}

void StateMachine::EndStep(int layer) {
    const State* state = layers_[layer].current;
    if (!state->behaviours.empty()) {
        Notify(layer, &StateBehaviour::OnStateUpdate);
        if (restarted_) return;
        // The behaviours may have moved the layer on.
        state = layers_[layer].current;
    }
    // Most states have neither an exit time nor a trigger to drop, and every layer of every animator ends a step here.
    if (state->timed || !state->ignores.empty()) FollowTransition(layer, true);
}

// Conditions are tried before time passes, for a quick answer; exit times after it, so that a clip's last events fire.
void StateMachine::FollowTransition(int layer, bool timed) {
    if (!timed && layers_[layer].settled) return;
    const Visit& visit = layers_[layer].visits.back();
    const State& state = PlanOf(layer, visit.state);
    for (const int trigger : state.ignores) {
        // A trigger set while this state ignores it is dropped, not saved for the next state.
        // Other layers may have conditions on it, hence Unsettle().
        if (std::exchange(values_[trigger], 0.f) != 0) Unsettle();
    }
    if (timed && !state.timed) return;
    for (const Transition& transition : state.transitions) {
        // Each call looks at one kind of transition only, with or without exit time, and the first
        // open one in the graph's order wins.
        if (transition.exitTime.has_value() != timed || !IsOpen(transition, visit.progress)) continue;
        for (const AnimatorGraph::Condition& condition : transition.conditions) {
            if (graph_->Parameters()[condition.parameter].kind == AnimatorGraph::Parameter::Kind::trigger) {
                // Taking a transition uses up its triggers, so that one pull does not open a
                // second transition.
                values_[condition.parameter] = 0;
            }
        }
        Unsettle();
        return Enter(layer, {.state = transition.target, .fadeSeconds = transition.fadeSeconds});
    }
    if (!timed) layers_[layer].settled = true;
}

bool StateMachine::IsOpen(const Transition& transition, float progress) const {
    // As progress keeps growing past 1, an exit time of 0.9 stays open at 1.5, and a condition
    // that comes true late still counts. Without an exit time the conditions alone decide.
    return progress >= transition.exitTime.value_or(0) &&
           std::ranges::all_of(transition.conditions, [this](const AnimatorGraph::Condition& condition) {
               return condition.Holds(values_[condition.parameter]);
           });
}

void StateMachine::Enter(int layer, Visit visit) {
    // Before the push, since the exit is sent to the last visit. If the exit restarts the machine,
    // the new visit is dropped.
    Leave(layer);
    if (restarted_) return;
    const State& plan = PlanOf(layer, visit.state);
    visit.shares = Shares(plan);
    layers_[layer].visits.push_back(std::move(visit));
    layers_[layer].current = &plan;
    layers_[layer].settled = false;
    // Set before the enter is sent, so that a behaviour which restarts the machine from there
    // still gets its exit.
    layers_[layer].owesExit = true;
    Notify(layer, &StateBehaviour::OnStateEnter);
}

void StateMachine::Leave(int layer) {
    // Cleared before game code runs, so that a Restart() from within the exit does not send a
    // second one.
    if (!std::exchange(layers_[layer].owesExit, false)) return;
    Notify(layer, &StateBehaviour::OnStateExit);
}

void StateMachine::Notify(int layer, Callback callback) {
    const State& state = PlanOf(layer, layers_[layer].visits.back().state);
    if (state.behaviours.empty() || !animator_) return;
    // Built when the state first notifies and kept from then on, even across Restart(), so
    // behaviours find their fields as they left them.
    auto& behaviours = behaviours_[&state];
    while (behaviours.size() < state.behaviours.size()) {
        behaviours.push_back(state.behaviours[behaviours.size()].Build(animator_->Owner().Get()));
    }
    const AnimatorStateInfo info = StateOf(layer);
    for (const std::unique_ptr<StateBehaviour>& behaviour : behaviours) {
        // Enter and update stop once an earlier behaviour has caused the exit. Exits go on to all,
        // because Leave() clears owesExit before it calls this.
        const bool leftMeanwhile = callback != &StateBehaviour::OnStateExit && !layers_[layer].owesExit;
        if (leftMeanwhile || !animator_) break;
        animator_->Guarded([&] { std::invoke(callback, *behaviour, animator_, info, layer); });
    }
    StopIfGone();
}

std::vector<float> StateMachine::Shares(const State& state) const {
    Vec2 point;
    if (!state.blendParameters.empty()) point.x = values_[state.blendParameters[0]];
    if (state.blendParameters.size() > 1) point.y = values_[state.blendParameters[1]];

    std::vector<float> shares;
    // Empty shares make ShareOf() answer 1.
    if (state.motions.size() <= 1) return shares;
    float total = 0;
    for (const AnimatorGraph::Motion& motion : state.motions) {
        total += shares.emplace_back(Influence(motion.place, point, state.motions));
    }
    // In two dimensions the influences need not add up to 1. With motions at (0,0), (1,0) and
    // (0,1) and the point at (0.5,0.5), each has 0.5, so each share becomes a third.
    for (float& share : shares) share /= total;
    return shares;
}

float StateMachine::BlendLength(const State& state, const Visit& visit) {
    float length = 0;
    for (int i = 0; i < Count(state.motions); ++i) length += ShareOf(visit, i) * state.motions[i].clip->Length();
    // Shares of 0.25 and 0.75 over clips of 0.8 and 1.2 seconds give 1.1. The lower bound keeps
    // PassTime() from dividing by zero.
    return std::max(length, kShortestState);
}

}  // namespace gloam
