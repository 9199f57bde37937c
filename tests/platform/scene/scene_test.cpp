#include <gmock/gmock.h>

#include <bit>
#include <cctype>
#include <chrono>
#include <fstream>
#include <thread>

#include "platform/common/lasting_memory.h"
#include "platform/common/random.h"
#include "platform/localization/localization.h"
#include "platform/scene/probe.h"
#include "platform/scene/system.h"
#include "platform/storage/key_value_store.h"
#include "support/world_test.h"

namespace gloam {
namespace {

struct Ticker : Component {
    void OnPhysicsStep() override { steps += Time::Delta(); }
    void OnFrame() override {
        ++frames;
        if (action) action();
    }

    float steps = 0;
    int frames = 0;
    std::function<void()> action;
};

struct Watcher : Component {
    void OnTransformChanged() override { ++heard; }

    int heard = 0;
};
// Overrides the override of a class that it derives from.
struct LoudWatcher : Watcher {
    void OnTransformChanged() override { heard += 100; }
};
// Keeps its override to itself.
class SecretWatcher : public Component {
public:
    int heard = 0;

private:
    void OnTransformChanged() override { ++heard; }
};

// Writes its label to a shared log when it hears of a move.
struct LoggingWatcher : Component {
    void OnTransformChanged() override { log += label + " "; }

    std::string label;
    static inline std::string log;
};

// An interface that two classes keep at different distances from their Component.
struct Labelled {
    virtual ~Labelled() = default;
    virtual std::string Label() const = 0;
};
struct Plain : Component, Labelled {
    std::string Label() const override { return "plain"; }
};
struct Padded : Component {
    std::array<double, 5> padding{};
};
struct PaddedLabelled : Padded, Labelled {
    std::string Label() const override { return "padded"; }
};

class SceneTest : public WorldTest {
protected:
    SceneTest() {
        AddContent(R"(
template Pair:
  Probe: {number: 1, other: ./Child, object: Single, event: ^Child.Note}
  children:
    Child: {position: [1, 0], Probe: {other: ..}}
    Hidden: {active: false, Probe: {}}
template Single: {Probe: {}}
scene Yard:
  children: {A: {Probe: {other: ^B}}, B: {Probe: {}}}
scene Void: {}
)");
    }
};

}  // namespace

REFLECT(Ticker, Component) {}
REFLECT(Watcher, Component) {}
REFLECT(LoudWatcher, Watcher) {}
REFLECT(SecretWatcher, Component) {}
REFLECT(LoggingWatcher, Component) {}
REFLECT(Plain, Component) {}
REFLECT(Padded, Component) {}
REFLECT(PaddedLabelled, Padded) {}

// The content pack's pages that a scene's loading read, and the heap that the scene before it left, go back to the
// system once the scene is there, so that a long run does not hold what every floor ever needed.
TEST_F(SceneTest, AFinishedLoadGivesBackThePagesOfThePack) {
    const auto packResident = [] {
        std::ifstream maps("/proc/self/smaps");
        double kibibytes = 0;
        bool inPack = false;
        for (std::string line; std::getline(maps, line);) {
            if (!line.empty() && std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 16) {
                inPack = line.ends_with("content.pack");
            } else if (inPack && line.starts_with("Rss:")) {
                kibibytes += std::stod(line.substr(4));
            }
        }
        return kibibytes / 1024;
    };
    for (const char* scene : {"mainMenu", "Base", "floor_catacombs"}) {
        LoadScene(scene);
        RunFor(2.1f);
        EXPECT_LT(packResident(), 1.0) << scene;
    }
}

// What is loaded once and kept, a template and the texts read, and what the store holds, lies apart from what the
// scenes make and free, so that it keeps no page of theirs resident once they have gone; a copy made in a scene does
// not.
TEST_F(SceneTest, WhatIsLoadedOnceLiesApartFromWhatScenesMake) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "under the sanitizers everything comes from the general heap";
#endif
    AddContent("template Numbered:\n  Probe: {numbers: [1, 2, 3, 4, 5, 6, 7, 8, 9]}\n");
    LoadScene("Yard");
    RunFrames();
    const Ref<Probe> copy = Spawn<Probe>("Numbered");
    const Ref<SceneObject> kept = Content::Template("Numbered");
    const Probe& keptProbe = *kept->GetComponent<Probe>();
    EXPECT_TRUE(LastingMemory::Holds(&*kept));
    EXPECT_TRUE(LastingMemory::Holds(&keptProbe));
    EXPECT_TRUE(LastingMemory::Holds(keptProbe.numbers.data()));
    EXPECT_FALSE(LastingMemory::Holds(&*copy->Owner()));
    EXPECT_FALSE(LastingMemory::Holds(&*copy));
    EXPECT_FALSE(LastingMemory::Holds(copy->numbers.data()));

    EXPECT_TRUE(LastingMemory::Holds(Localization::Get("UI/Storage/QuitLosesProgress").data()));

    KeyValueStore::Main().Set("a key longer than a short text", std::string(100, 'x'));
    const auto* stored = std::get_if<std::string>(KeyValueStore::Main().Find("a key longer than a short text"));
    ASSERT_TRUE(stored);
    EXPECT_TRUE(LastingMemory::Holds(stored->data()));
}

TEST_F(SceneTest, CallbacksComeInTheirOrder) {
    const Ref<SceneObject> pair = Spawn("Pair");
    EXPECT_EQ(Probe::Read(), "P.create P.enable C.create C.enable ");
    RunFrames();
    EXPECT_EQ(Probe::Read(), "P.first C.first ");
    pair->Find("Hidden")->SetActive(true);
    pair->Find("Child")->SetActive(false);
    EXPECT_EQ(Probe::Read(), "H.create H.enable C.disable ");

    Destroy(pair);
    EXPECT_TRUE(pair);
    RunFrames();
    EXPECT_EQ(Probe::Read(), "H.first P.disable H.disable P.destroy C.destroy H.destroy ");
    EXPECT_FALSE(pair);
    EXPECT_THROW(pair->Name(), EmptyReferenceError);
    Spawn("Pair");
    EXPECT_FALSE(pair) << "a reused slot must not revive an old Ref";
}

TEST_F(SceneTest, ACopyRefersToItsOwnPartsAndSharesTheRest) {
    const Ref<Probe> first = Spawn<Probe>("Pair");
    first->number = 5;
    const Ref<Probe> second = Instantiate(first, first->Owner()->Find("Child"));
    EXPECT_EQ(second->number, 5);
    EXPECT_EQ(second->other->Owner(), second->Owner()->Find("Child"));
    EXPECT_EQ(second->other->other, second);
    EXPECT_EQ(second->object, Content::Template("some/folder/Single"));
    EXPECT_EQ(Content::Template("Pair")->GetComponent<Probe>()->number, 1);

    second->other->reactions["7"] = [&] { second->number = 7; };
    second->event.Invoke(7);
    EXPECT_EQ(second->number, 7);
}

TEST_F(SceneTest, ALoadCreatesEverythingBeforeAnyFirstFrameAndSparesWhatIsKept) {
    const Ref<SceneObject> kept = SceneObject::Create("Kept");
    kept->KeepAcrossScenes();
    LoadScene("Yard");
    EXPECT_EQ(Probe::Read(), "A.create A.enable B.create B.enable A.first B.first ");
    const Ref<Probe> a = Scene::Find("A")->GetComponent<Probe>();
    EXPECT_EQ(a->other->Owner(), Scene::Find("B"));

    a->reactions["destroy"] = [this] { Spawn("Single"); };
    LoadScene("Void");
    EXPECT_THAT(Scene::Roots(), testing::ElementsAre(kept));
    LoadScene("Nowhere");
    EXPECT_EQ(Scene::Name(), "Void");
    EXPECT_EQ(TakeErrors().size(), 1u);
}

TEST_F(SceneTest, DestroyCallbacksMayRescueChildrenAndDestroyTheirParents) {
    const Ref<Probe> pair = Spawn<Probe>("Pair");
    const Ref<SceneObject> child = pair->other->Owner();
    pair->reactions["destroy"] = [&] { child->SetParent(nullptr); };
    DestroyNow(pair->Owner());
    EXPECT_TRUE(child->ActiveInHierarchy());

    const Ref<Probe> parent = Spawn<Probe>("Pair");
    parent->other->reactions["destroy"] = [&] { DestroyNow(parent->Owner()); };
    DestroyNow(parent->other->Owner());
    RunFrames();
    EXPECT_FALSE(parent);
}

TEST_F(SceneTest, AFaultIsLoggedWithItsPathAndSparesTheOthers) {
    const Ref<Ticker> faulty = Make<Ticker>();
    const Ref<Ticker> sound = Make<Ticker>();
    faulty->action = [] { Ref<Probe>()->Note(""); };
    RunFrames();
    EXPECT_EQ(sound->frames, 1);
    EXPECT_THAT(TakeErrors(), testing::ElementsAre("Test (Ticker): used an empty Ref<Probe>"));
}

// Counts how often a long frame lets the systems serve what waits outside.
struct MeanwhileCounter : System {
    void ServeMeanwhile() override { ++served; }
    int served = 0;
};
REGISTER_SYSTEM(MeanwhileCounter, SystemOrder::kReplication);

TEST_F(SceneTest, ALongFrameServesWhatWaitsOutsideOnlyWhileSomethingWaits) {
    const Ref<Ticker> slow = Make<Ticker>();
    slow->action = [] {
        std::this_thread::sleep_for(std::chrono::milliseconds(40));
        App::ServeMeanwhile();
    };
    const int& served = SystemOf<MeanwhileCounter>().served;
    RunFrames();
    EXPECT_EQ(served, 0) << "nothing waits";
    {
        const App::Waiting session;
        RunFrames(2);
        EXPECT_EQ(served, 2) << "a session waits";
    }
    RunFrames();
    EXPECT_EQ(served, 2) << "the session has gone";
}

TEST_F(SceneTest, StepsFollowGameTimeWhileFramesGoOn) {
    const Ref<Ticker> ticker = Make<Ticker>();
    const Ref<SceneObject> doomed = Spawn("Single");
    Destroy(doomed, 1.5f);
    RunFor(1);
    Time::SetScale(0);
    RunFor(1);
    EXPECT_NEAR(ticker->steps, 1, 1e-4);
    EXPECT_EQ(ticker->frames, 120);
    EXPECT_TRUE(doomed);
    Time::SetScale(2);
    RunFor(0.3f);
    EXPECT_FALSE(doomed);
}

TEST_F(SceneTest, ASearchFindsAnInterfaceWhereverEachClassKeepsIt) {
    const Ref<SceneObject> object = SceneObject::Create("Both");
    object->AddComponent<Ticker>();
    object->AddComponent<PaddedLabelled>();
    object->AddComponent<Plain>();
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(object->GetComponent<Labelled>()->Label(), "padded");
        std::vector<std::string> labels;
        for (const Ref<Labelled>& each : object->GetComponents<Labelled>()) labels.push_back(each->Label());
        EXPECT_THAT(labels, testing::ElementsAre("padded", "plain"));
        EXPECT_TRUE(object->GetComponent<Padded>());
        EXPECT_FALSE(object->GetComponent<Watcher>());
    }
    EXPECT_FALSE(SceneObject::Create("Neither")->AddComponent<Ticker>()->GetComponent<Labelled>());
}

// The last search among an object's own components is remembered: it must answer as a fresh search would while
// components come, go and are switched on and off, and while searches for other kinds and other objects come between.
TEST_F(SceneTest, ARememberedSearchAnswersAsAFreshOne) {
    RandomSource random(5);
    const Ref<SceneObject> objects[] = {SceneObject::Create("One"), SceneObject::Create("Two")};
    const auto agrees = [](const SceneObject& object, auto kind) {
        using T = typename decltype(kind)::type;
        const std::vector<Ref<T>> all = object.GetComponents<T>();
        return object.GetComponent<T>() == (all.empty() ? Ref<T>() : all.front());
    };
    const auto ask = [&](const SceneObject& object, int kind) {
        switch (kind) {
            case 0: return agrees(object, std::type_identity<Watcher>());
            case 1: return agrees(object, std::type_identity<LoudWatcher>());
            case 2: return agrees(object, std::type_identity<Labelled>());
            case 3: return agrees(object, std::type_identity<Padded>());
            case 4: return agrees(object, std::type_identity<Plain>());
            case 5: return agrees(object, std::type_identity<Ticker>());
            default: return agrees(object, std::type_identity<Component>());
        }
    };
    for (int round = 0; round < 2000; ++round) {
        SceneObject& object = *objects[random.Range(0, 2)];
        const std::vector<std::unique_ptr<Component>>& parts = object.ComponentList();
        switch (random.Range(0, 4)) {
            case 0: {
                const std::function<void()> adders[] = {
                    [&] { object.AddComponent<Ticker>(); },      [&] { object.AddComponent<Watcher>(); },
                    [&] { object.AddComponent<LoudWatcher>(); }, [&] { object.AddComponent<Plain>(); },
                    [&] { object.AddComponent<Padded>(); },      [&] { object.AddComponent<PaddedLabelled>(); }};
                adders[random.Range(0, static_cast<int>(std::size(adders)))]();
                break;
            }
            case 1:
                if (!parts.empty())
                    DestroyNow(Ref<Object>(parts[random.Range(0, static_cast<int>(parts.size()))].get()));
                break;
            case 2:
                if (!parts.empty()) {
                    Component& part = *parts[random.Range(0, static_cast<int>(parts.size()))];
                    part.SetEnabled(!part.Enabled());
                }
                break;
            default: break;
        }
        for (int asked = 0; asked < 3; ++asked) {
            ASSERT_TRUE(ask(*objects[random.Range(0, 2)], random.Range(0, 7))) << round;
        }
    }
}

TEST_F(SceneTest, ReparentingKeepsTheWorldPose) {
    const Ref<SceneObject> pair = Spawn("Pair", {10, 0});
    const Ref<SceneObject> child = pair->Find("Child");
    pair->SetAngle(90);
    pair->SetLocalScale(2);
    EXPECT_EQ(child->Position2D(), Vec2(10, 2));
    child->SetParent(nullptr);
    EXPECT_EQ(child->LocalPosition(), Vec3(10, 2));
    EXPECT_EQ(child->LocalAngle(), 90);
    child->SetParent(pair);
    EXPECT_EQ(child->LocalPosition(), Vec3(1, 0));
    EXPECT_EQ(child->WorldScale(), Vec2(2, 2));
    EXPECT_THROW(pair->SetParent(child), std::logic_error);
}

// A pose keeps the direction of its last angle, so a turn after moves that left the angle alone must still show.
TEST_F(SceneTest, APoseTurnsWithEveryNewAngle) {
    const Ref<SceneObject> object = SceneObject::Create("Turner");
    const Ref<SceneObject> child = SceneObject::Create("Child", object);
    child->SetLocalPosition({1, 0});
    struct Pose {
        Vec2 position;
        float angle;
        float scale;
    };
    const Pose poses[] = {{{0, 0}, 0, 1},  {{1, 2}, 0, 1},  {{1, 2}, 30, 1},   {{3, 2}, 30, 1},
                          {{3, 2}, 30, 2}, {{3, 2}, 0, 2},  {{3, 2}, -0.f, 2}, {{3, 3}, 90, 1},
                          {{4, 3}, 90, 1}, {{4, 3}, 30, 1}, {{4, 3}, 405, 1},  {{5, 5}, -60, 1}};
    for (const Pose& pose : poses) {
        object->SetLocalPosition({pose.position, 0});
        object->SetLocalAngle(pose.angle);
        object->SetLocalScale(pose.scale);
        const Affine expected = Affine::From(pose.position, pose.angle, {pose.scale, pose.scale});
        EXPECT_EQ(object->World(), expected) << pose.angle;
        EXPECT_EQ(child->Position2D(), expected.Point({1, 0})) << pose.angle;
    }
}

// A root's pose is worked out with the origin's numbers known where they are used. It must be, to the bit, the pose
// that a parent at the origin gives: the signs of zeros, infinities and turns past a whole one included.
TEST_F(SceneTest, ARootIsPosedToTheBitAsBelowAParentAtTheOrigin) {
    const Ref<SceneObject> root = SceneObject::Create("Root");
    const Ref<SceneObject> below = SceneObject::Create("Below", SceneObject::Create("Origin"));
    const auto bits = [](const SceneObject& object) {
        const Affine& world = object.World();
        const std::array numbers{world.xAxis.x,         world.xAxis.y,        world.yAxis.x,  world.yAxis.y,
                                 world.origin.x,        world.origin.y,       object.Angle(), object.Position().z,
                                 object.WorldScale().x, object.WorldScale().y};
        return std::bit_cast<std::array<std::uint32_t, numbers.size()>>(numbers);
    };
    struct Pose {
        Vec3 position;
        float angle;
        Vec3 scale;
    };
    const Pose poses[] = {{{0, 0, 0}, 0, {1, 1, 1}},
                          {{-0.f, -0.f, -0.f}, -0.f, {1, 1, 1}},
                          {{-0.f, 2, 1}, 90, {-0.f, 1, 1}},
                          {{1, -2, 3}, 30, {2, -1, 1}},
                          {{-0.f, 5, 0}, 180, {-1, -0.f, 1}},
                          {{3, -0.f, 0}, 725, {0, 2, 1}},
                          {{3, 2, 0}, -360, {1, 1, 1}},
                          {{kInfinity, 1, 0}, -90, {1, 1, 1}},
                          {{1e30f, -1e-30f, 0}, 1e-6f, {1e20f, 1e-20f, 1}}};
    for (std::size_t i = 0; i < std::size(poses); ++i) {
        for (const Ref<SceneObject>& object : {root, below}) {
            object->SetLocalPosition(poses[i].position);
            object->SetLocalAngle(poses[i].angle);
            object->SetLocalScale(poses[i].scale);
        }
        EXPECT_EQ(bits(*root), bits(*below)) << "pose " << i;
    }
}

// A body's object is turned and moved in one call after each of its steps. It must end as the two calls one after the
// other leave it, as a root and below a turned and mirrored parent, and its watchers hear what theirs do: for a root,
// of each change once and of a call that changes nothing not at all.
TEST_F(SceneTest, TurningAndMovingAtOnceIsTheTwoInTurn) {
    const Ref<SceneObject> parent = SceneObject::Create("Parent");
    parent->SetLocalPosition({2, 1, 0});
    parent->SetLocalAngle(30);
    parent->SetLocalScale({1, -2, 1});
    const std::pair<float, Vec2> places[] = {{40, {3, 4}}, {40, {3, 4}}, {40, {5, 4}}, {-70, {5, 4}}, {15, {-1, 0}}};
    for (const Ref<SceneObject>& above : {Ref<SceneObject>(), parent}) {
        const Ref<SceneObject> once = SceneObject::Create("Once", above);
        const Ref<SceneObject> inTurn = SceneObject::Create("InTurn", above);
        once->SetLocalPosition({0, 0, 3});
        inTurn->SetLocalPosition({0, 0, 3});
        const Ref<Watcher> watcher = once->AddComponent<Watcher>();
        const Ref<Watcher> inTurnWatcher = inTurn->AddComponent<Watcher>();
        // A move is heard once the pose has been read since the last.
        EXPECT_EQ(once->World(), inTurn->World());
        int changes = 0;
        for (const auto& [angle, position] : places) {
            const Vec3 before = once->LocalPosition();
            const float angleBefore = once->LocalAngle();
            once->SetAngleAndPosition2D(angle, position);
            inTurn->SetAngle(angle);
            inTurn->SetPosition2D(position);
            EXPECT_EQ(once->LocalPosition(), inTurn->LocalPosition()) << angle;
            EXPECT_EQ(once->LocalAngle(), inTurn->LocalAngle()) << angle;
            EXPECT_EQ(once->World(), inTurn->World()) << angle;
            changes += once->LocalPosition() != before || once->LocalAngle() != angleBefore;
            EXPECT_EQ(watcher->heard, inTurnWatcher->heard) << angle;
            if (!above) {
                EXPECT_EQ(watcher->heard, changes) << angle;
            }
        }
        EXPECT_EQ(changes, 4);
    }
}

TEST_F(SceneTest, EachWatcherHearsItsOwnOverride) {
    const Ref<SceneObject> root = SceneObject::Create("Root");
    const Ref<SceneObject> part = SceneObject::Create("Part", root);
    const Ref<Watcher> plain = part->AddComponent<Watcher>();
    const Ref<LoudWatcher> loud = part->AddComponent<LoudWatcher>();
    const Ref<SecretWatcher> secret = root->AddComponent<SecretWatcher>();
    EXPECT_EQ(part->Position2D(), Vec2(0, 0));
    for (const float x : {1.0f, 2.0f}) {
        root->SetPosition({x, 0});
        EXPECT_EQ(part->Position2D(), Vec2(x, 0));
    }
    EXPECT_EQ(plain->heard, 2);
    EXPECT_EQ(loud->heard, 200);
    EXPECT_EQ(secret->heard, 2);
}

// Poses are worked out when read, so a move of any ancestor must show below it, and a watcher deep down must hear of
// it, however the tree has been rearranged meanwhile.
TEST_F(SceneTest, PosesAndWatchersFollowMovesAbove) {
    const Ref<SceneObject> root = SceneObject::Create("Root");
    const Ref<SceneObject> quiet = SceneObject::Create("Quiet", root);
    const Ref<SceneObject> arm = SceneObject::Create("Arm", root);
    const Ref<SceneObject> hand = SceneObject::Create("Hand", arm);
    arm->SetLocalPosition({0, 1});
    hand->SetLocalPosition({1, 0});
    const Ref<Watcher> watcher = hand->AddComponent<Watcher>();
    EXPECT_EQ(hand->Position2D(), Vec2(1, 1));

    // Heard once until the pose is read, however many moves come in between.
    root->SetPosition({10, 0});
    root->SetLocalScale(2);
    arm->SetLocalPosition({0, 2});
    EXPECT_EQ(watcher->heard, 1);
    EXPECT_EQ(quiet->Position2D(), Vec2(10, 0));
    EXPECT_EQ(hand->Position2D(), Vec2(12, 4));
    root->SetPosition({0, 0});
    EXPECT_EQ(watcher->heard, 2);
    EXPECT_EQ(arm->Position2D(), Vec2(0, 4));
    EXPECT_EQ(hand->Position2D(), Vec2(2, 4));

    // A watched part taken to another parent is heard from there, and still after a change of its place among siblings.
    arm->SetParent(quiet, Keep::LocalPose);
    EXPECT_EQ(watcher->heard, 3);
    EXPECT_EQ(hand->Position2D(), Vec2(2, 4));
    quiet->SetLocalPosition({1, 0});
    EXPECT_EQ(watcher->heard, 4);
    EXPECT_EQ(hand->Position2D(), Vec2(4, 4));
    SceneObject::Create("Sibling", quiet)->SetAsFirstSibling();
    arm->SetAsFirstSibling();
    root->SetPosition({0, -4});
    EXPECT_EQ(watcher->heard, 5);
    EXPECT_EQ(hand->Position2D(), Vec2(4, 0));

    // A watcher that is gone hears nothing, and its part still moves.
    Destroy(watcher);
    RunFrames();
    root->SetPosition({});
    EXPECT_EQ(hand->Position2D(), Vec2(4, 4));
}

// An object keeps its first few watchers and watched children in itself and the rest apart: a move is heard by each
// once, the object's own watchers first, in the order they came, however many come and go.
TEST_F(SceneTest, WatchersAndWatchedChildrenHearInTheirOrder) {
    const Ref<SceneObject> root = SceneObject::Create("Root");
    const auto watch = [](const Ref<SceneObject>& object, std::string label) {
        const Ref<LoggingWatcher> watcher = object->AddComponent<LoggingWatcher>();
        watcher->label = std::move(label);
        return watcher;
    };
    const auto child = [&](std::string name) {
        const Ref<SceneObject> part = SceneObject::Create(name, root);
        watch(part, name + "1");
        return part;
    };
    // Reading every pose first lets each watcher hear the move.
    const auto move = [&] {
        for (const Ref<SceneObject>& part : root->Children()) part->Position2D();
        LoggingWatcher::log.clear();
        root->SetPosition({root->Position2D().x + 1, 0});
        return LoggingWatcher::log;
    };

    watch(root, "a");
    const Ref<SceneObject> a = child("A");
    EXPECT_EQ(move(), "a A1 ");
    const Ref<LoggingWatcher> b = watch(root, "b");
    EXPECT_EQ(move(), "a b A1 ");
    const Ref<SceneObject> bee = child("B");
    child("C");
    watch(root, "c");
    EXPECT_EQ(move(), "a b c A1 B1 C1 ");

    Destroy(b);
    RunFrames();
    bee->SetParent(nullptr);
    a->SetAsLastSibling();
    EXPECT_EQ(move(), "a c C1 A1 ");
    EXPECT_EQ(a->Position2D(), root->Position2D());

    // Within what the object holds in itself as well.
    const Ref<SceneObject> small = SceneObject::Create("Small");
    const Ref<LoggingWatcher> x = watch(small, "x");
    watch(small, "y");
    const Ref<SceneObject> part = SceneObject::Create("Part", small);
    watch(part, "p");
    Destroy(x);
    RunFrames();
    LoggingWatcher::log.clear();
    part->Position2D();
    small->SetLocalAngle(90);
    EXPECT_EQ(LoggingWatcher::log, "y p ");
}

}  // namespace gloam
