#include <bit>

#include "platform/animation/animation_clip.h"
#include "platform/animation/animator_graph.h"
#include "platform/animation/clip_player.h"
#include "platform/animation/state_behaviour.h"
#include "platform/physics/body.h"
#include "platform/render/sprite_renderer.h"
#include "support/world_test.h"

namespace gloam {

// Writes down what the animation does to it.
class AnimationDiary : public Component {
public:
    std::string entries;
    Color color;
    Shared<AnimationClip> favourite;

    void Note(std::string entry) { entries += entry + " "; }
    void Vanish() { Owner()->SetActive(false); }
    void Perish() { DestroyNow(GetComponent<Animator>()); }
    void Provoke() {
        GetComponent<Animator>()->SetTrigger("Hurt");
        Note("provoked");
    }
    // Gives the animator another graph, which its next call takes up.
    void Regraph() {
        const Ref<Animator> animator = GetComponent<Animator>();
        animator->graph = Content::Load<AnimatorGraph>("t_after");
        animator->GetFloat("pace");
        Note("regraphed");
    }
    std::string Take() { return std::exchange(entries, {}); }
};

REFLECT(AnimationDiary, Component) {
    FIELDS(color, favourite);
    METHODS(Note, Vanish, Perish, Regraph, Provoke);
}

class NoteVisits : public StateBehaviour {
public:
    std::string mark;

    void OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo&, int) override {
        animator->GetComponent<AnimationDiary>()->Note("+" + mark);
    }
    void OnStateExit(Ref<Animator> animator, const AnimatorStateInfo&, int) override {
        animator->GetComponent<AnimationDiary>()->Note("-" + mark);
    }
};

REFLECT(NoteVisits, StateBehaviour) {
    FIELDS(mark);
}

// Notes when its machine lets it go.
class NoteEnd : public StateBehaviour {
public:
    Ref<AnimationDiary> diary;

    void OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo&, int) override {
        diary = animator->GetComponent<AnimationDiary>();
    }
    ~NoteEnd() override {
        if (diary) diary->Note("ended");
    }
};

REFLECT(NoteEnd, StateBehaviour) {}

// Destroys its animator as its state is entered.
class Ruin : public StateBehaviour {
public:
    void OnStateEnter(Ref<Animator> animator, const AnimatorStateInfo&, int) override { DestroyNow(animator); }
};

REFLECT(Ruin, StateBehaviour) {}

// Once switched on, plays the next clip of the player above at once, in the middle of the pose that switched it on.
class Cue : public Component {
public:
    void OnEnable() override {
        const Ref<ClipPlayer> player = GetComponentInParent<ClipPlayer>();
        if (!player || !player->Play("t_steps")) return;
        player->Advance(0);
    }
};

REFLECT(Cue, Component) {}

// Once switched on, destroys the animator above at once.
class Doom : public Component {
public:
    void OnEnable() override { DestroyNow(GetComponentInParent<Animator>()); }
};

REFLECT(Doom, Component) {}

namespace {

constexpr std::string_view kContent = R"(
AnimationClip t_swing:
  times: 0 .5 1
  tracks:
    Arm,-Leg.angle: linear 0 40 0
    Spark.active: off on off
    .AnimationDiary.color: "linear #000000 #ff0000 #ff0000"
    .AnimationDiary.favourite: t_swing t_steps t_steps
    Missing.x: 1
  events: [0 Note begin, k1 Note hit, k2 Note end]
AnimationClip t_steps: {length: 1, loop: true, tracks: {Leg.x: 2}, events: [0 Note left, .5 Note right]}
AnimationClip t_guard: {tracks: {Arm.angle: -20}, events: [0 Note guard]}
AnimationClip t_dash: {length: .5, tracks: {move: linear 0 3}}
AnimationClip t_vanish: {length: 1, events: [.2 Vanish, .3 Note late]}
AnimationClip t_fall: {length: 1, events: [.2 Perish, .3 Note late]}
AnimationClip t_flare: {length: 1, tracks: {Spark.active: on}, events: [.9 Note late]}
AnimationClip t_rest: {length: 1, tracks: {Leg.x: 0}}
AnimationClip t_stride: {length: 1, loop: true, tracks: {move: linear 0 2}, events: [.5 Note stride]}
AnimatorGraph t_graph:
  floats: {pace: 1, lean: 0}
  ints: phase
  bools: Move stun
  triggers: Swing Hurt Dash
  fade: 0
  states:
    Idle: {to: [Walk if Move, Lean if phase=2]}
    Walk: {clip: t_steps, fade: 1}
    Swing: {clip: t_swing, speed: pace, from: Idle, on: Swing, then: Idle, behaviours: {NoteVisits: {mark: swing}}}
    Hurt: {clip: t_guard, on: Hurt | stun, to: Idle if !stun, behaviours: {NoteVisits: {mark: hurt}}}
    Dash: {clip: t_dash, on: Dash, then: Idle}
    Lean: {blend: lean, clips: [t_guard 0, t_steps 2]}
    Vanish: {clip: t_vanish, behaviours: {NoteVisits: {mark: vanish}}}
    Stride: {blend: lean, clips: [t_rest 0, t_stride 1]}
    Fall: {clip: t_fall}
    Flare: {clip: t_flare}
    Ruined: {clip: t_guard, behaviours: {Ruin: {}}}
  layers: [{weight: 0, states: {Guard: {clip: t_guard}}}]
template t_puppet:
  AnimationDiary: {}
  children: {Trunk: {children: {Arm: {angle: 10}, Leg: {position: [1, 0]}, Spark: {active: false}}}}
template t_actor: {base: t_puppet, Animator: {graph: t_graph}}
template t_doomed:
  base: t_actor
  children: {Trunk: {children: {Spark: {Doom: {}}}}}
template t_prop: {base: t_puppet, ClipPlayer: {clip: t_steps, clips: [t_swing], playAutomatically: false}}
template t_cued:
  AnimationDiary: {}
  ClipPlayer: {clip: t_swing, clips: [t_steps], playAutomatically: false}
  children: {Trunk: {children: {Arm: {angle: 10}, Leg: {position: [1, 0]}, Spark: {active: false, Cue: {}}}}}
)";

class AnimationTest : public WorldTest {
protected:
    void SetUp() override {
        AddContent(kContent);
        Use("t_actor");
    }
    void Use(std::string_view name) {
        if (object) DestroyNow(object);
        object = Spawn(name);
        animator = object->GetComponent<Animator>();
        diary = object->GetComponent<AnimationDiary>();
    }
    float AngleOf(std::string_view part) const { return DeltaAngle(0, object->FindDescendant(part)->LocalAngle()); }
    float LegX() const { return object->FindDescendant("Leg")->LocalPosition().x; }

    Ref<SceneObject> object;
    Ref<Animator> animator;
    Ref<AnimationDiary> diary;
};

TEST_F(AnimationTest, ClipsPoseRelativeToRestAndLetGoAfterwards) {
    animator->SetTrigger("Swing");
    animator->Advance(0.25f);
    EXPECT_NEAR(AngleOf("Arm"), 30, 0.01f);
    EXPECT_NEAR(AngleOf("Leg"), -20, 0.01f);
    EXPECT_EQ(diary->color, (Color{0.5f, 0, 0, 1}));
    EXPECT_FALSE(object->FindDescendant("Spark")->ActiveSelf());
    animator->Advance(0.3f);
    EXPECT_TRUE(object->FindDescendant("Spark")->ActiveSelf());
    EXPECT_EQ(diary->favourite->AssetName(), "t_steps");

    animator->SetTrigger("Dash");
    animator->Advance(0);
    EXPECT_NEAR(AngleOf("Arm"), 10, 0.01f);
    EXPECT_FALSE(object->FindDescendant("Spark")->ActiveSelf());
    EXPECT_FALSE(diary->favourite);
    diary->color = colors::kBlue;
    animator->Advance(0.1f);
    EXPECT_EQ(diary->color, colors::kBlue);
}

// The tracks that one written curve makes sample it together; each still reads its own numbers, mirrored or not, and
// a curve with the same keys and another ease shares nothing.
TEST_F(AnimationTest, TracksOfOneCurveShareTheirSamples) {
    AddContent(R"(
AnimationClip t_twins:
  length: 1
  tracks:
    Arm,-Leg.angle: 0 40 -10
    Trunk,-Spark.scale: 1 2 1.5
    Arm.x: linear 0 40 -10
    Leg.x: 0 40 -10
)");
    const std::vector<ClipTrack>& tracks = Content::Load<AnimationClip>("t_twins")->Tracks();
    ASSERT_EQ(tracks.size(), 8u);
    const auto bits = [](float value) { return std::bit_cast<std::uint32_t>(value); };
    for (const float time : {0.f, 0.3f, 0.3f, 0.7f, 0.2f, 1.f}) {
        for (const bool backwards : {false, true}) {
            for (std::size_t i = 0; i < tracks.size(); ++i) {
                const ClipTrack& track = tracks[backwards ? tracks.size() - 1 - i : i];
                EXPECT_EQ(bits(track.NumberAtShared(time)), bits(track.NumberAt(time)))
                    << track.part << " " << static_cast<int>(track.property) << " at " << time;
            }
        }
    }
}

// Actors of one kind that are in step share each moment of a clip; one out of step must still show its own.
TEST_F(AnimationTest, ActorsInAndOutOfStepEachShowTheirOwnMoment) {
    std::vector<Ref<Animator>> crowd = {animator};
    for (int i = 1; i < 3; ++i) crowd.push_back(Spawn("t_actor")->GetComponent<Animator>());
    for (const Ref<Animator>& each : crowd) each->SetTrigger("Swing");
    const float steps[][3] = {{0.1f, 0.1f, 0.25f}, {0.15f, 0.15f, 0}, {0, 0.3f, 0.25f}};
    float played[3] = {};
    for (const auto& step : steps) {
        for (int i = 0; i < 3; ++i) {
            crowd[i]->Advance(step[i]);
            played[i] += step[i];
        }
        // The swing turns the arm from its rest of 10 degrees out by 40 and back, and the leg the other way.
        for (int i = 0; i < 3; ++i) {
            const Ref<SceneObject> actor = crowd[i]->Owner();
            const float swing = 80 * std::min(played[i], 1 - played[i]);
            EXPECT_NEAR(DeltaAngle(0, actor->FindDescendant("Arm")->LocalAngle()), 10 + swing, 0.01f) << i;
            EXPECT_NEAR(DeltaAngle(0, actor->FindDescendant("Leg")->LocalAngle()), -swing, 0.01f) << i;
        }
    }
}

TEST_F(AnimationTest, LongFramesSkipNoEvent) {
    animator->SetTrigger("Swing");
    animator->Advance(5);
    EXPECT_EQ(diary->Take(), "+swing begin hit end -swing ");
    animator->SetBool("Move", true);
    animator->Advance(2);
    animator->Advance(0.1f);
    EXPECT_EQ(diary->Take(), "left right left right left ");
}

TEST_F(AnimationTest, InterruptionExitsBeforeEnteringAndCancelsTheBlow) {
    animator->SetTrigger("Swing");
    animator->Advance(0.4f);
    animator->SetBool("stun", true);
    animator->SetTrigger("Swing");
    RunFor(1);
    EXPECT_EQ(diary->Take(), "+swing begin -swing +hurt guard ");

    animator->SetBool("stun", false);
    RunFrames(2);
    EXPECT_TRUE(animator->CurrentState().IsName("Swing")) << "the trigger waited";
    EXPECT_FALSE(animator->GetBool("Swing"));
}

// The name alone is read without the clip's length: it must still be the state's, before the first step, while one
// state fades into the next, on the second layer, and empty for a layer the graph has not.
TEST_F(AnimationTest, TheStateNameIsTheCurrentStatesName) {
    const auto expectSame = [&](std::string_view when, std::string_view first) {
        EXPECT_EQ(animator->CurrentStateName(), first) << when;
        for (int layer : {0, 1, 2}) {
            EXPECT_EQ(animator->CurrentStateName(layer), animator->CurrentState(layer).name)
                << when << ", layer " << layer;
        }
    };
    expectSame("before a step", "Idle");
    animator->SetTrigger("Swing");
    animator->Advance(0.1f);
    expectSame("swinging", "Swing");
    animator->Advance(5);
    animator->SetBool("Move", true);
    animator->Advance(0.25f);
    expectSame("fading into a walk", "Walk");
    EXPECT_EQ(animator->CurrentStateName(2), "");
}

// Parameters are looked up by where their name's text lies first: text rewritten in place names another one.
TEST_F(AnimationTest, AParameterIsFoundByItsNameWhereverItsTextLies) {
    std::string name;
    for (const auto& [parameter, value] : {std::pair("pace", 2.f), std::pair("lean", 3.f), std::pair("pace", 4.f)}) {
        name = parameter;
        animator->SetFloat(name, value);
        name = parameter == std::string_view("pace") ? "lean" : "pace";
        animator->SetFloat(name, -value);
        EXPECT_EQ(animator->GetFloat(parameter), value) << parameter;
    }
    name = "Move";
    EXPECT_TRUE(animator->HasParameter(name));
    name = "Mov";
    EXPECT_FALSE(animator->HasParameter(name));
}

// A held parameter finds its place again whenever the animator's graph is another, and is ignored by one without it.
TEST_F(AnimationTest, AHeldParameterFollowsTheGraph) {
    AddContent(
        "AnimatorGraph t_other: {floats: {a: 0, b: 0, c: 0}, bools: stun Move, states: {Still: {to: [Going if Move]}, "
        "Going: {}}}\nAnimatorGraph t_bare: {states: {Still: {}}}");
    AnimatorParameter move("Move");
    animator->SetBool(move, true);
    animator->Advance(0.1f);
    EXPECT_TRUE(animator->GetBool("Move"));
    EXPECT_EQ(animator->CurrentStateName(), "Walk");

    animator->graph = Content::Load<AnimatorGraph>("t_other");
    animator->SetBool(move, true);
    EXPECT_TRUE(animator->GetBool("Move"));
    EXPECT_FALSE(animator->GetBool("stun")) << "the place the name had in the first graph";
    animator->Advance(0.1f);
    EXPECT_EQ(animator->CurrentStateName(), "Going");

    animator->graph = Content::Load<AnimatorGraph>("t_bare");
    animator->SetBool(move, true);
    EXPECT_FALSE(animator->HasParameter("Move"));
    animator->graph = {};
    animator->SetBool(move, true);
}

// A blend's clips other than its first may carry the object and speak.
TEST_F(AnimationTest, EveryClipOfABlendMayCarryAndSpeak) {
    animator->SetFloat("lean", 1);
    animator->Play("Stride");
    animator->Advance(1);
    EXPECT_EQ(diary->Take(), "stride ");
    EXPECT_NEAR(object->Position().x, 2, 0.01f);
}

// Game code that a step calls may destroy the animator, by an event, by a part that a pose switches on or by a
// state's behaviour, and with its parts posed or resting out of sight; the rest of the step is then dropped.
TEST_F(AnimationTest, AStepEndsWhereGameCodeDestroysTheAnimator) {
    for (const auto& [state, seen] : {std::pair<std::string_view, bool>{"Fall", true},
                                      {"Fall", false},
                                      {"Flare", true},
                                      {"Ruined", true},
                                      {"Ruined", false}}) {
        SCOPED_TRACE(Format("{0}, {1}", state, seen ? "seen" : "unseen"));
        Use("t_doomed");
        if (!seen) {
            animator->posedWhileVisible = object->AddComponent<SpriteRenderer>();
            ASSERT_FALSE(animator->posedWhileVisible->IsVisible());
        }
        animator->Play(state);
        EXPECT_NO_THROW(animator->Advance(1)) << state;
        EXPECT_FALSE(animator) << state;
        EXPECT_EQ(diary->Take(), "") << state;
    }
}

// Game code that a step calls may give the animator another graph: the machine that the step plays goes on to the
// step's end, which drops the rest of it, and only then lets its behaviours go.
TEST_F(AnimationTest, AMachineReplacedInItsStepLastsToTheStepsEnd) {
    AddContent(R"(
AnimationClip t_regraph: {length: 1, events: [.2 Regraph, .3 Note late]}
AnimatorGraph t_regraphed: {states: {Turn: {clip: t_regraph, behaviours: {NoteEnd: {}}}}}
AnimatorGraph t_after: {states: {Still: {}}}
template t_turncoat: {base: t_puppet, Animator: {graph: t_regraphed}}
)");
    Use("t_turncoat");
    animator->Advance(1);
    EXPECT_EQ(diary->Take(), "regraphed ended ");
    EXPECT_EQ(animator->CurrentStateName(), "Still");
    animator->Advance(1);
    EXPECT_EQ(diary->Take(), "");
}

TEST_F(AnimationTest, AnEventMayDeactivateTheObject) {
    animator->SetFloat("pace", 3);
    animator->Play("Vanish");
    animator->Advance(1);
    EXPECT_EQ(diary->Take(), "+vanish -vanish ");
    object->SetActive(true);
    RunFrames();
    EXPECT_TRUE(animator->CurrentState().IsName("Idle"));
    EXPECT_EQ(animator->GetFloat("pace"), 1);
}

TEST_F(AnimationTest, FadesBlendsAndLayersMixByWeight) {
    animator->SetBool("Move", true);
    animator->Advance(0.25f);
    EXPECT_FLOAT_EQ(LegX(), 1.5f);
    EXPECT_EQ(diary->Take(), "left ") << "a layer without weight is silent";
    animator->SetLayerWeight(1, 0.5f);
    animator->Advance(0);
    EXPECT_NEAR(AngleOf("Arm"), 0, 0.01f);

    animator->Rebind();
    animator->SetLayerWeight(1, 0);
    animator->SetInteger("phase", 2);
    animator->SetFloat("lean", 1.5f);
    animator->Advance(0.1f);
    EXPECT_FLOAT_EQ(LegX(), 2.5f);
    EXPECT_NEAR(AngleOf("Arm"), 5, 0.01f);
}

// Over a lowest layer whose state has nothing to say or do, an upper layer's clip still speaks, its exit time still
// moves it on, and the trigger that its next state ignores is dropped within the step that set it.
TEST_F(AnimationTest, AnUpperLayerSpeaksAndMovesOnOverAStillOne) {
    AddContent(R"(
AnimatorGraph t_upper:
  triggers: Hurt
  states: {Still: {}}
  layers:
    - states:
        Once: {clip: t_flare, then: Deaf}
        Deaf: {clip: t_provoke, ignores: Hurt}
AnimationClip t_provoke: {length: 1, loop: true, events: [.1 Provoke]}
template t_upper_actor: {base: t_puppet, Animator: {graph: t_upper}}
)");
    Use("t_upper_actor");
    animator->Advance(0.5f);
    animator->Advance(0.5f);
    EXPECT_EQ(diary->Take(), "late ");
    EXPECT_EQ(animator->CurrentStateName(1), "Deaf") << "its exit time has come";
    animator->Advance(0.25f);
    EXPECT_EQ(diary->Take(), "provoked ");
    EXPECT_FALSE(animator->GetBool("Hurt")) << "the state drops it";
    EXPECT_EQ(animator->CurrentStateName(0), "Still");
}

TEST_F(AnimationTest, SpeedsMultiplyAndOnlyUnscaledTimeRunsInAPause) {
    animator->speed = 0.5f;
    animator->SetFloat("pace", 3);
    animator->SetFloat("unknown", 3);
    EXPECT_EQ(animator->GetFloat("unknown"), 0);
    animator->SetTrigger("Swing");
    Time::SetScale(0);
    RunFrames(12);
    EXPECT_EQ(animator->CurrentState().normalizedTime, 0);
    animator->updateMode = Animator::UpdateMode::unscaled;
    RunFrames(12);
    EXPECT_NEAR(animator->CurrentState().normalizedTime, 0.3f, 0.001f);
}

TEST_F(AnimationTest, RootMotionCarriesABodyTheWayItFaces) {
    for (const auto mode : {Animator::UpdateMode::normal, Animator::UpdateMode::physics}) {
        Use("t_actor");
        object->AddComponent<Body>();
        object->SetAngle(90);
        animator->updateMode = mode;
        animator->SetTrigger("Dash");
        RunFor(1);
        EXPECT_LT(Distance(object->Position(), {0, 3}), 0.01f);
    }
}

TEST_F(AnimationTest, PlayerGoesOnWithARunningClipAndThenItsQueue) {
    Use("t_prop");
    const Ref<ClipPlayer> player = object->GetComponent<ClipPlayer>();
    EXPECT_FALSE(player->Play("t_dash"));
    player->Play("t_swing");
    RunFor(0.6f);
    player->Play("t_swing");
    player->PlayQueued("t_steps");
    RunFor(0.6f);
    EXPECT_EQ(diary->Take(), "begin hit end left ");
    EXPECT_TRUE(player->IsPlaying("t_steps"));

    player->PlayQueued("t_swing");
    RunFor(2);
    EXPECT_EQ(diary->Take(), "right left begin hit end ");
    EXPECT_FALSE(player->IsPlaying());
    EXPECT_EQ(LegX(), 3) << "the last pose stays";
}

// Switching a part on runs game code, which here binds and shows another clip on the same poser before the first clip
// has shown all it keys.
TEST_F(AnimationTest, APoseThatSwitchesAPartOnMayShowAnotherClipMeanwhile) {
    Use("t_cued");
    object->GetComponent<ClipPlayer>()->Play("t_swing");
    RunFor(0.6f);
    EXPECT_TRUE(object->FindDescendant("Spark")->ActiveSelf());
    EXPECT_EQ(LegX(), 3) << "the clip that the part played";
    EXPECT_NEAR(AngleOf("Arm"), 50, 1) << "where the swing left it";
    EXPECT_EQ(diary->color, (Color{1, 0, 0, 1})) << "shown after the part was switched on";
    EXPECT_EQ(diary->favourite->AssetName(), "t_steps");
}

TEST_F(AnimationTest, TheContentCheckNamesMistakes) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"AnimationClip {0}: {{times: 0 1, tracks: {{Arm.x: 1 2 3}}}}", "3 values for 2 times"},
        {"AnimationClip {0}: {{tracks: {{Arm.tilt: 1}}}}", "'tilt' is neither"},
        {"AnimationClip {0}: {{tracks: {{Arm.AnimationDiary.color.z: 1}}}}", "no field 'color.z'"},
        {"AnimationClip {0}: {{tracks: {{Arm.AnimationDiary.favourite: nothing}}}}", "nothing"},
        {"AnimationClip {0}: {{length: 1, events: [2 Note]}}", "outside the clip"},
        {"AnimationClip {0}: {{length: 1, events: [1 Nope]}}", "no class has a method Nope"},
        {"AnimatorGraph {0}: {{states: {{A: {{on: Go}}}}}}", "'Go' is not declared"},
        {"AnimatorGraph {0}: {{states: {{A: {{then: B}}}}}}", "no state 'B'"},
        {"AnimatorGraph {0}: {{states: {{A: {{behaviours: Animator}}}}}}", "no state behaviour"},
    };
    int number = 0;
    for (const auto& [yaml, complaint] : cases) {
        const std::string name = Format("t_faulty{0}", ++number);
        std::string message;
        try {
            AddContent(Format(yaml, name));
            if (const auto clip = Content::Load<AnimationClip>(name)) clip->Validate();
            Content::Load<AnimatorGraph>(name);
        } catch (const DataError& error) {
            message = error.what();
        }
        for (const std::string& error : TakeErrors()) message += error;
        EXPECT_NE(message.find(complaint), std::string::npos) << yaml << " gave: " << message;
    }
}

}  // namespace
}  // namespace gloam
