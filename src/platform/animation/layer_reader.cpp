/*
 * Builds one layer of an animator graph from its authored form, in two passes. First each entry
 * becomes a state with its motions, speed and behaviours; only then are the transitions added,
 * because they hold the index of their target and may lead to a state written further down. The
 * lists written_ and layer_.states run in step, so one index serves both. Parameters are looked up
 * in the graph, which must declare them beforehand.
 */
#include "platform/animation/layer_reader.h"

#include "platform/animation/animation_clip.h"
#include "platform/animation/state_behaviour.h"

namespace gloam {

// Most fields stay raw nodes until LayerReader parses them, so that names of other states are
// resolved only once all the states are known.
struct AuthoredState {
    Node clip, blend, clips, speed, on, from, to, then, ignores, behaviours;
    std::optional<float> fade;  // of every way into the state
};

REFLECT(AuthoredState) {
    FIELDS(clip, blend, clips, speed, on, from, to, then, ignores, behaviours, fade);
}

namespace {

using Condition = AnimatorGraph::Condition;
using State = AnimatorGraph::State;
using Transition = AnimatorGraph::Transition;

constexpr std::size_t kMostBlendParameters = 2;
// "!=" must stand before "=": ReadCondition takes the first sign in this list that occurs in the
// word, and would otherwise split "speed!=1" into "speed!" and 1.
constexpr std::pair<std::string_view, Condition::Test> kComparisons[] = {{"!=", Condition::Test::unequal},
                                                                         {"=", Condition::Test::equal},
                                                                         {"<", Condition::Test::less},
                                                                         {">", Condition::Test::greater}};

class LayerReader {
public:
    LayerReader(const AnimatorGraph& graph, const AuthoredLayer& authored) : graph_(graph), authored_(authored) {}

    AnimatorGraph::Layer Read() {
        for (const Node& entry : authored_.states.Items()) {
            // A removal enters neither list, which keeps their indices matched.
            if (IsRemoval(entry)) continue;
            written_.push_back(ReadAs<AuthoredState>(entry));
            layer_.states.push_back(ReadState(entry.Key(), written_.back()));
        }
        if (written_.empty()) authored_.states.Fail("a layer needs a map of states");
        layer_.weight = authored_.weight;
        // The name can be resolved only now that every state has been read. Without a written
        // start, layer_.start keeps its default.
        if (Phrase start(authored_.start); !start.AtEnd()) layer_.start = StateNamed(start.Take(), start);

        // Transitions are tried in the order in which they are added.
        for (int state = 0; state < Count(written_); ++state) {
            // Ways in from all states come first, then those limited by "from", and last each
            // state's own ways out. Swapping these loops changes which transition wins when
            // several could be taken.
            if (written_[state].from.IsNull()) AddWaysIn(state);
        }
        for (int state = 0; state < Count(written_); ++state) {
            if (!written_[state].from.IsNull()) AddWaysIn(state);
        }
        for (int state = 0; state < Count(written_); ++state) AddWaysOut(state);
        // A member is not moved out by a plain return. The reader is spent after this.
        return std::move(layer_);
    }

private:
    State ReadState(const std::string& name, const AuthoredState& written) const {
        State state;
        state.name = name;
        ReadMotions(state, written);
        Phrase speed(written.speed);
        // "1.5 pace" gives the speed 1.5 and the parameter pace. Nothing written gives 1, and 0 is
        // allowed.
        state.speed = speed.TakeNumber(1);
        if (state.speed < 0) speed.Fail("a state cannot play backwards");
        state.speedParameters = TakeParameters(speed);
        state.ignores = TakeParameters(Phrase(written.ignores));
        ReadBehaviours(state, written.behaviours);
        return state;
    }

    void ReadMotions(State& state, const AuthoredState& written) const {
        state.blendParameters = TakeParameters(Phrase(written.blend));
        if (state.blendParameters.empty()) {
            if (!written.clips.IsNull()) written.clips.Fail("'clips' needs the parameters to 'blend' by");
            // A state without "blend" has one clip, or no motion at all.
            if (!written.clip.IsNull()) state.motions.push_back({ReadAs<Shared<AnimationClip>>(written.clip), {}});
            return;
        }
        if (state.blendParameters.size() > kMostBlendParameters || written.clips.IsNull()) {
            written.blend.Fail("a blend takes one or two parameters, and 'clips'");
        }
        for (Phrase& phrase : PhrasesOf(written.clips)) {
            AnimatorGraph::Motion& motion = state.motions.emplace_back();
            motion.clip = ReadAs<Shared<AnimationClip>>(phrase.ToNode(phrase.Take()));
            motion.place.x = phrase.TakeNumber();
            // With one parameter the second number stays unread, so "Run 1 0" is refused by
            // ExpectEnd.
            if (state.blendParameters.size() > 1) motion.place.y = phrase.TakeNumber();
            phrase.ExpectEnd();
        }
    }

    // Bare class names, or a map that gives each its fields.
    static void ReadBehaviours(State& state, const Node& list) {
        const auto add = [&](const std::string& name, const Node& fields) {
            const Class* type = Class::Find(name);
            if (!type || !type->IsA(typeid(StateBehaviour))) list.Fail(Format("'{0}' is no state behaviour", name));
            // Only the class and the node of its fields are recorded; no behaviour is created
            // here.
            state.behaviours.push_back({type, fields});
        };
        if (list.IsMap()) {
            for (const Node& entry : list.Items()) {
                if (!IsRemoval(entry)) add(entry.Key(), entry);
            }
        } else {
            for (const std::string& name : Phrase(list).TakeRest()) add(name, {});
        }
    }

    // "on: A | B !C" leads here from the states of "from", or else from all.
    void AddWaysIn(int target) {
        const AuthoredState& written = written_[target];
        if (written.on.IsNull() && !written.from.IsNull()) written.from.Fail("'from' needs an 'on'");
        // ReadTerms stops at a bar and the loop steps over it, so "A | B !C" gives two
        // transitions: one on A, the other on B with C at 0.
        for (Phrase phrase(written.on); !phrase.AtEnd(); phrase.Accept("|")) {
            const Transition transition = ReadTerms(target, phrase, std::nullopt);
            for (const int source : Sources(written.from)) {
                // Without a trigger to use up, the state would start over every frame.
                if (source != target || UsesTrigger(transition))
                    layer_.states[source].transitions.push_back(transition);
            }
        }
    }

    void AddWaysOut(int source) {
        const auto add = [&](const Node& list, std::optional<float> exitTime) {
            for (Phrase& phrase : PhrasesOf(list)) {
                const int target = StateNamed(phrase.Take(), phrase);
                layer_.states[source].transitions.push_back(ReadTerms(target, phrase, exitTime));
                phrase.ExpectEnd();
            }
        };
        add(written_[source].to, std::nullopt);
        // "then" begins with an exit time of 1, which "at" can replace, so it needs no condition.
        // "to" begins without one and must give a condition or "at".
        add(written_[source].then, 1);
    }

    // Conditions, "at SHARE" and "fade SECONDS", in any order.
    Transition ReadTerms(int target, Phrase& phrase, std::optional<float> exitTime) const {
        // The nearest fade wins: one in the phrase, else that of the target state, else that of
        // the layer. With 0.2 for the layer and 0.1 for the target, a phrase without "fade" gets
        // 0.1.
        Transition transition{target, {}, exitTime, written_[target].fade.value_or(authored_.fade)};
        while (!phrase.AtEnd() && !phrase.NextIs("|")) {
            if (phrase.Accept("at")) {
                transition.exitTime = phrase.TakeNumber();
            } else if (phrase.Accept("fade")) {
                transition.fadeSeconds = phrase.TakeNumber();
            } else if (!phrase.Accept("if")) {
                // The word "if" is skipped as filler, so "if A" and "A" read the same.
                transition.conditions.push_back(ReadCondition(phrase.Take(), phrase));
            }
        }
        if (transition.conditions.empty() && !transition.exitTime)
            phrase.Fail("a transition needs a condition or 'at'");
        return transition;
    }

    Condition ReadCondition(std::string_view word, const Phrase& phrase) const {
        for (const auto& [sign, test] : kComparisons) {
            const std::size_t at = word.find(sign);
            if (at == std::string_view::npos) continue;
            // "speed>2" becomes the parameter speed, the test greater and the number 2.
            return {ParameterNamed(word.substr(0, at), phrase), test, phrase.ToNumber(word.substr(at + sign.size()))};
        }
        // Without a comparison the test is against 0: "!C" holds when C is 0, and "C" when it is
        // anything else.
        if (word.starts_with('!')) return {ParameterNamed(word.substr(1), phrase), Condition::Test::equal, 0};
        return {ParameterNamed(word, phrase), Condition::Test::unequal, 0};
    }

    bool UsesTrigger(const Transition& transition) const {
        return std::ranges::any_of(transition.conditions, [this](const Condition& condition) {
            // ParameterNamed gave this index, and it counts in the graph's own list.
            return graph_.Parameters()[condition.parameter].kind == AnimatorGraph::Parameter::Kind::trigger;
        });
    }

    std::vector<int> Sources(const Node& from) const {
        std::vector<int> sources;
        // A null "from" yields every state here, and the loop below then has nothing to read.
        for (int state = 0; from.IsNull() && state < Count(written_); ++state) sources.push_back(state);
        for (Phrase phrase(from); !phrase.AtEnd();) {
            const std::string name = phrase.Take();
            const Node* group = authored_.groups.Find(name);
            // A group unfolds into its members, and any other name becomes a phrase of its own, so
            // both take the same path. If Ground holds Idle and Run, "Ground Dash" gives Idle, Run
            // and Dash. Members must be states, not further groups.
            for (Phrase members(group ? *group : phrase.ToNode(name)); !members.AtEnd();) {
                sources.push_back(StateNamed(members.Take(), members));
            }
        }
        return sources;
    }

    std::vector<int> TakeParameters(Phrase phrase) const {
        std::vector<int> parameters;
        while (!phrase.AtEnd()) parameters.push_back(ParameterNamed(phrase.Take(), phrase));
        return parameters;
    }

    int ParameterNamed(std::string_view name, const Phrase& phrase) const {
        const std::optional<int> parameter = graph_.FindParameter(name);
        if (!parameter) phrase.Fail(Format("the parameter '{0}' is not declared", name));
        return *parameter;
    }

    int StateNamed(std::string_view name, const Phrase& phrase) const {
        // Finds only states already in layer_, so it must not be called before the first loop of
        // Read has ended.
        const std::optional<int> state = layer_.FindState(name);
        if (!state) phrase.Fail(Format("the layer has no state '{0}'", name));
        return *state;
    }

    const AnimatorGraph& graph_;
    const AuthoredLayer& authored_;
    std::vector<AuthoredState> written_;
    AnimatorGraph::Layer layer_;
};

}  // namespace

AnimatorGraph::Layer ReadLayer(const AnimatorGraph& graph, const AuthoredLayer& authored) {
    // Each call needs a new reader, as Read gives its layer away.
    return LayerReader(graph, authored).Read();
}

}  // namespace gloam
