// Animator plays a state machine (an AnimatorGraph) on its object and the parts below it. It carries gameplay (hits
// land from clip events, state behaviours lock the actor), so it runs the same with or without a window.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/animation/animator_parameter.h"
#include "platform/scene/scene.h"

namespace gloam {

class AnimatorGraph;
class Renderer;
class StateMachine;

// Where one layer of an animator stands.
struct AnimatorStateInfo {
    std::string_view name;
    float normalizedTime = 0;  // 1 is the end of the clip; goes on counting past it
    float length = 0;          // of the clip, in seconds

    bool IsName(std::string_view other) const { return name == other; }
};

class Animator : public Component {
public:
    enum class UpdateMode { normal, physics, unscaled };

    Shared<AnimatorGraph> graph;

private:
    // Beside the graph: every call on the animator compares the machine's graph with it.
    mutable std::shared_ptr<StateMachine> machine_;
    // The graph that machine_ plays, none without one: the comparison then needs nothing of the machine.
    mutable const Asset* machineGraph_ = nullptr;
    // Machines replaced while a step played them, until the step ends.
    mutable std::vector<std::shared_ptr<StateMachine>> retired_;

public:
    float speed = 1;
    UpdateMode updateMode = UpdateMode::normal;
    bool applyRootMotion = true;  // whether the "move" and "strafe" tracks of clips move the object
    // When set, the parts rest while no camera sees this renderer; states, events and root motion go on. Not for clips
    // that switch colliders.
    Ref<Renderer> posedWhileVisible;

    // A parameter that the graph does not declare is ignored when written and reads as zero.
    bool HasParameter(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    void SetBool(AnimatorParameter& parameter, bool value);
    bool GetBool(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    void SetFloat(std::string_view name, float value, float dampSeconds, float deltaSeconds);
    float GetFloat(std::string_view name) const;
    // A trigger stays set until a transition consumes it or it is reset.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    int LayerCount() const;
    void SetLayerWeight(int layer, float weight);
    float GetLayerWeight(int layer) const;

    // During a fade this is already the state that is being entered.
    AnimatorStateInfo CurrentState(int layer = 0) const;
    // What CurrentState names, for less.
    std::string_view CurrentStateName(int layer = 0) const;
    // Jumps to a state at the next update, with no fade.
    void Play(std::string_view state, int layer = 0, float normalizedTime = 0);
    // Leaves the current states and starts over: default parameters, first states, rest pose. Layer weights stay.
    void Rebind();
    // Steps the machine by hand; the main loop does it for every enabled animator.
    void Advance(float seconds);

    void OnPhysicsStep() override;
    void OnLateFrame() override;
    // Disabling the component only pauses it; deactivating its object rebinds it.
    void OnDisable() override;
    void Validate() const override;

private:
    // Empty without a graph.
    const std::shared_ptr<StateMachine>& Machine() const {
        if (graph.Target() == machineGraph_) [[likely]]
            return machine_;
        return RemakeMachine();
    }
    const std::shared_ptr<StateMachine>& RemakeMachine() const;
    // Lets a replaced machine go once no step plays it.
    void Release(const StateMachine& machine);
    void Travel(Vec2 localOffset);

    Vec2 pendingTravel_;  // root motion that waits for the next physics step

public:
    // Fires whenever a known trigger is set, so that replication can repeat it on other peers. Last, since no step
    // reads it.
    Event<std::string_view> triggered;
};

}  // namespace gloam
