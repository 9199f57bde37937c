// An AnimatorGraph is the plan of a state machine: parameters, and layers of states joined by transitions. Animators
// share it and never change it. docs/content/animation.md has its written form.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/common/name_guesses.h"
#include "platform/scene/scene.h"

namespace gloam {

class AnimationClip;
class StateBehaviour;

// A layer as it is written.
struct AuthoredLayer {
    static constexpr float kUsualFade = 0.1f;

    Node start, groups, states;
    float weight = 1;
    float fade = kUsualFade;
};

class AnimatorGraph : public Asset {
public:
    struct Parameter {
        enum class Kind { real, integer, flag, trigger };

        std::string name;
        Kind kind = Kind::real;
        float initial = 0;
    };

    struct Condition {
        enum class Test { equal, unequal, less, greater };

        int parameter = 0;
        Test test = Test::unequal;
        float value = 0;

        bool Holds(float actual) const;
    };

    struct Transition {
        int target = 0;
        std::vector<Condition> conditions;
        std::optional<float> exitTime;  // the share of the clip that must have played
        float fadeSeconds = 0;
    };

    // One clip of a state, and for a blend the values of the parameters at which it plays alone.
    struct Motion {
        Shared<AnimationClip> clip;
        Vec2 place;
    };

    struct BehaviourPlan {
        const Class* type = nullptr;
        Node fields;

        // References in the fields start from the holder. Throws DataError.
        std::unique_ptr<StateBehaviour> Build(const SceneObject* holder) const;
    };

    struct State {
        std::string name;
        std::vector<Motion> motions;
        std::vector<int> blendParameters;
        float speed = 1;
        std::vector<int> speedParameters;
        std::vector<int> ignores;             // triggers that are dropped while the state plays
        std::vector<Transition> transitions;  // every way out, by priority
        std::vector<BehaviourPlan> behaviours;
        bool timed = false;  // whether a way out waits for an exit time
        // Whether a clip of the state carries the object, and whether one has events. Most do neither, and every step
        // of every layer asks.
        bool travels = false;
        bool speaks = false;
        // Whether the end of a step has work here: behaviours to update, an exit time to try or triggers to drop.
        bool busyAtEnd = false;
    };

    struct Layer {
        std::vector<State> states;
        int start = 0;
        float weight = 1;

        std::optional<int> FindState(std::string_view name) const;
    };

    const std::vector<Parameter>& Parameters() const { return parameters_; }
    std::optional<int> FindParameter(std::string_view name) const;
    const std::vector<Layer>& Layers() const { return layers_; }

    void OnLoad(ByteSpan blob) override;

private:
    REFLECTED;

    void DeclareParameters(const Node& list, Parameter::Kind kind);

    Node floats_, ints_, bools_, triggers_;
    Node start_, groups_, states_;
    float fade_ = AuthoredLayer::kUsualFade;
    std::vector<AuthoredLayer> upperLayers_;

    std::vector<Parameter> parameters_;
    std::vector<Layer> layers_;
    // Brains and clips set parameters by name on every step.
    mutable NameGuesses<6> parameterGuesses_;
};

}  // namespace gloam
