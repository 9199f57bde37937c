// The running side of an Animator: the values of its parameters and the states that its layers are in.
#pragma once

#include <map>

#include "platform/animation/animator_graph.h"
#include "platform/animation/poser.h"
#include "platform/animation/state_behaviour.h"

namespace gloam {

class StateMachine {
public:
    StateMachine(Ref<Animator> animator, Shared<AnimatorGraph> graph);

    const Shared<AnimatorGraph>& Graph() const { return graph_; }
    // Null for a name that the graph does not declare.
    const float* Value(std::string_view parameter) const;
    // Ignored for a name that the graph does not declare.
    void SetValue(std::string_view parameter, float value);
    // By the parameter's place among the graph's.
    void SetValueAt(int parameter, float value) {
        if (std::exchange(values_[parameter], value) != value) Unsettle();
    }
    // Null for a layer that the graph does not have.
    float* Weight(int layer);
    AnimatorStateInfo StateOf(int layer) const;
    // The name alone, without working out the clip's length. Brains ask for it every step.
    std::string_view StateNameOf(int layer) const {
        if (!IsValid(layer)) return {};
        const State* current = layers_[layer].current;
        return current ? current->name : PlanOf(layer, graph_->Layers()[layer].start).name;
    }

    void Request(std::string_view state, int layer, float normalizedTime);
    void Restart();
    // Returns how far the clips carry the object, along its own axes.
    Vec2 Advance(float seconds, bool pose);

private:
    using State = AnimatorGraph::State;
    using Transition = AnimatorGraph::Transition;

    // One stay in a state. Progress is in lengths of the clip.
    struct Visit {
        int state = 0;
        float progress = 0;
        float announced = AnimationClip::kBeforeStart;  // events up to this progress have been sent
        float fadeSeconds = 0;
        float age = 0;
        // Of each of the state's motions; empty, and kept off the heap, when one motion has it all.
        std::vector<float> shares;

        float Presence() const { return age < fadeSeconds ? age / fadeSeconds : 1; }
    };
    struct Layer {
        std::vector<Visit> visits;       // the last is the current one; those before it are fading out
        const State* current = nullptr;  // the plan of the current visit, which the ends of every step read
        // Entered at the next step. Seldom there, and apart, so that the layers that every step reads lie close.
        std::unique_ptr<Visit> requested;
        float weight = 1;
        bool owesExit = false;
        // The transitions without an exit time have been tried since the state or a parameter last changed, and none
        // was open. Since they depend on nothing else, they need no second look until then.
        bool settled = false;
    };
    using Callback = void (StateBehaviour::*)(Ref<Animator>, const AnimatorStateInfo&, int);
    // Whether a step's rounds of events and of ends have work in some layer. Most states neither speak nor end a step
    // with anything to do: where no layer's current state does, the round is left out.
    struct Rounds {
        bool speak = false;
        bool end = false;
    };

    const State& PlanOf(int layer, int state) const { return graph_->Layers()[layer].states[state]; }
    bool IsValid(int layer) const { return layer >= 0 && layer < Count(layers_); }

    // Every layer of every animator takes these steps in every frame, and most of them do little: they are built into
    // Advance() rather than called.
    [[gnu::always_inline]] inline void BeginStep(int layer);
    [[gnu::always_inline]] inline Vec2 PassTime(int layer, float seconds, Rounds& rounds);
    void ShowPose();
    [[gnu::always_inline]] inline void SendEvents(int layer);
    [[gnu::always_inline]] inline void EndStep(int layer);

    void FollowTransition(int layer, bool timed);
    bool IsOpen(const Transition& transition, float progress) const;
    void Unsettle();
    // To be called whenever game code has run.
    void StopIfGone();
    void Enter(int layer, Visit visit);
    void Leave(int layer);
    void Notify(int layer, Callback callback);

    std::vector<float> Shares(const State& state) const;
    static float ShareOf(const Visit& visit, int motion) { return visit.shares.empty() ? 1 : visit.shares[motion]; }
    // The clips of a blend are stretched to one length, which keeps their steps together. A state with no clip, or
    // with a still one, lasts the shortest length. Most states have one clip or none, and every step asks.
    static float Length(const State& state, const Visit& visit) {
        if (state.motions.empty()) return kShortestState;
        if (state.motions.size() == 1) return std::max(state.motions.front().clip->Length(), kShortestState);
        return BlendLength(state, visit);
    }
    static float BlendLength(const State& state, const Visit& visit);
    static constexpr float kShortestState = 0.001f;

    // What calls from outside and every step read comes first, beside the share counts that make_shared puts ahead,
    // and the poser's own first fields follow.
    Ref<Animator> animator_;
    Shared<AnimatorGraph> graph_;
    // Game code that a step calls may restart the machine, or destroy its animator; the rest of that step is then
    // dropped. Only game code can destroy the animator, so the step asks after each call to it alone.
    bool restarted_ = false;
    std::vector<Layer> layers_;
    std::vector<float> values_;
    Poser poser_;
    std::map<const State*, std::vector<std::unique_ptr<StateBehaviour>>> behaviours_;
    // The animator's steps under way with this machine, which it keeps while there are any.
    friend class Animator;
    int runningSteps_ = 0;
    // Counts the steps begun.
    std::uint64_t steps_ = 0;
};

}  // namespace gloam
