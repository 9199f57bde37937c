/*
 * Turns the written form of a state machine into the indexed form that is played. OnLoad declares
 * the parameters first, because layers refer to them by index, then reads the layers with
 * ReadLayer, and last derives flags for each state from its finished motions and transitions. The
 * name lookups serve both loading and play, and BehaviourPlan::Build makes a fresh behaviour from
 * its plan at each call.
 */
#include "platform/animation/animator_graph.h"

#include "platform/animation/animation_clip.h"
#include "platform/animation/layer_reader.h"
#include "platform/animation/state_behaviour.h"

namespace gloam {
namespace {

template <class Named>
std::optional<int> IndexOfName(const std::vector<Named>& list, std::string_view name) {
    // The search is linear and the first match wins.
    const auto found = std::ranges::find(list, name, &Named::name);
    return found == list.end() ? std::nullopt : std::optional(static_cast<int>(found - list.begin()));
}

}  // namespace

REFLECT(StateBehaviour) {}

REFLECT(AuthoredLayer) {
    FIELDS(start, groups, states, weight, fade);
}

REFLECT(AnimatorGraph, Asset) {
    type.Kind("animator");
    type.AddField("floats", &Self::floats_);
    type.AddField("ints", &Self::ints_);
    type.AddField("bools", &Self::bools_);
    type.AddField("triggers", &Self::triggers_);
    // The bottom layer is written directly in the graph and has no weight field, so it keeps the
    // default of 1. "layers" holds only those above it.
    type.AddField("start", &Self::start_);
    type.AddField("groups", &Self::groups_);
    type.AddField("states", &Self::states_);
    type.AddField("fade", &Self::fade_);
    type.AddField("layers", &Self::upperLayers_);
}

// Flags are stored as 0 or 1, so the default test, unequal to 0, holds when a flag is set.
// Equality is exact, with no tolerance.
bool AnimatorGraph::Condition::Holds(float actual) const {
    switch (test) {
        case Test::equal: return actual == value;
        case Test::unequal: return actual != value;
        case Test::less: return actual < value;
        case Test::greater: return actual > value;
    }
    return false;
}

std::unique_ptr<StateBehaviour> AnimatorGraph::BehaviourPlan::Build(const SceneObject* holder) const {
    std::unique_ptr<StateBehaviour> behaviour(static_cast<StateBehaviour*>(type->create()));
    // The dynamic_cast to void* gives the start of the whole derived object, which is where the
    // reflected type expects it, even if the StateBehaviour base lies elsewhere within. The
    // unique_ptr already owns the object, so nothing leaks if Read throws.
    if (!fields.IsNull()) type->Read(dynamic_cast<void*>(behaviour.get()), fields, {.holder = holder});
    return behaviour;
}

std::optional<int> AnimatorGraph::Layer::FindState(std::string_view name) const {
    return IndexOfName(states, name);
}

std::optional<int> AnimatorGraph::FindParameter(std::string_view name) const {
    int& guess = parameterGuesses_.For(name);
    // A guess may be stale after a reload or belong to another name, so its range and name are
    // both checked. A wrong one costs a search, not a wrong answer.
    if (HasIndex(parameters_, guess) && parameters_[guess].name == name) return guess;
    const std::optional<int> found = IndexOfName(parameters_, name);
    if (found) guess = *found;
    return found;
}

void AnimatorGraph::OnLoad(ByteSpan /*blob*/) {
    parameters_.clear();
    DeclareParameters(floats_, Parameter::Kind::real);
    DeclareParameters(ints_, Parameter::Kind::integer);
    DeclareParameters(bools_, Parameter::Kind::flag);
    DeclareParameters(triggers_, Parameter::Kind::trigger);

    layers_ = {ReadLayer(*this, {.start = start_, .groups = groups_, .states = states_, .fade = fade_})};
    for (const AuthoredLayer& layer : upperLayers_) layers_.push_back(ReadLayer(*this, layer));
    for (Layer& layer : layers_) {
        for (State& state : layer.states) {
            // Having an exit time is what counts, so one of 0 makes the state timed as well.
            state.timed =
                std::ranges::any_of(state.transitions, [](const Transition& way) { return way.exitTime.has_value(); });
            state.travels =
                std::ranges::any_of(state.motions, [](const Motion& motion) { return motion.clip->Travels(); });
            state.speaks =
                std::ranges::any_of(state.motions, [](const Motion& motion) { return !motion.clip->Events().empty(); });
            // This reads timed, so it must come after it.
            state.busyAtEnd = !state.behaviours.empty() || state.timed || !state.ignores.empty();
        }
    }
}

// Bare names, or a map that gives each its first value.
void AnimatorGraph::DeclareParameters(const Node& list, Parameter::Kind kind) {
    const auto declare = [&](const std::string& name, float initial) {
        // The search covers the kinds declared so far, so one name cannot be both a flag and a
        // trigger, for example.
        if (FindParameter(name)) list.Fail(Format("the parameter '{0}' is declared twice", name));
        parameters_.push_back({name, kind, initial});
    };
    if (!list.IsMap()) {
        for (const std::string& name : Phrase(list).TakeRest()) declare(name, 0);
        return;
    }
    const bool isNumber = kind == Parameter::Kind::real || kind == Parameter::Kind::integer;
    for (const Node& entry : list.Items()) {
        // A flag written as true starts at 1, the same form that SetBool stores.
        declare(entry.Key(), isNumber ? entry.AsFloat() : static_cast<float>(entry.AsBool()));
    }
}

}  // namespace gloam
