// A pack of agents, each with a sense, chases a moving hero across a floor of pillars. `ratio` is the cost of their
// step over that of a bare Box2D step of as many bodies steered straight at the hero.
#include "support/chase.h"

namespace gloam {

class CountingSense : public Component {
public:
    int inRange = 0;

    void OnTriggerEnter(Ref<Collider>) override { ++inRange; }
    void OnTriggerExit(Ref<Collider>) override { --inRange; }
};

REFLECT(CountingSense, Component) {}

namespace {

using namespace chase;

constexpr float kSenseRadius = 5;

Ref<SceneObject> MakeCircle(std::string_view layer, float radius, Ref<SceneObject> parent = {}) {
    const Ref<SceneObject> object = SceneObject::Create("Circle", parent);
    object->SetLayer(Layers::ByName(layer));
    object->AddComponent<CircleCollider>()->SetRadius(radius);
    return object;
}

class FullChase {
public:
    FullChase(const CellMask& walls, const std::vector<Vec2>& places) : grid_(BuildFloor(walls)) {
        for (Vec2 place : places) AddAgent(place);
    }

    void Step(Vec2 hero) {
        grid_->OnPhysicsStep();
        for (const Ref<PathAgent>& agent : agents_) {
            agent->destination = hero;
            agent->OnPhysicsStep();
        }
        PhysicsWorld::Instance().PhysicsStep();
    }

private:
    void AddAgent(Vec2 place) {
        const Ref<SceneObject> monster = MakeCircle("Mobs", kRadius);
        monster->SetPosition(place);
        monster->AddComponent<Body>();
        agents_.emplace_back(monster->AddComponent<PathAgent>())->maxSpeed = kSpeed;
        const Ref<SceneObject> sense = MakeCircle("Sensor", kSenseRadius, monster);
        sense->GetComponent<Collider>()->SetTrigger(true);
        sense->AddComponent<CountingSense>();
    }

    Ref<PathGrid> grid_;
    std::vector<Ref<PathAgent>> agents_;
};

void Chase(benchmark::State& state) {
    const BenchWorld world;
    const CellMask walls = MakeFloor();
    const std::vector<Vec2> places = StartingPlaces(walls, static_cast<int>(state.range(0)));
    FullChase full(walls, places);
    BareChase bare(walls, places);

    int step = 0;
    CompareWith(
        state, [&] { bare.Step(HeroAt(step)); }, [&] { full.Step(HeroAt(step++)); });
}

BENCHMARK(Chase)->Arg(100)->Arg(300)->Arg(1000)->Iterations(kSteps)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace gloam
