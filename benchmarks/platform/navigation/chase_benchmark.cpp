// A pack of agents, each with a sense, chases a moving hero across a floor of pillars. `ratio` is the cost of their
// step over that of a bare Box2D step of as many bodies steered straight at the hero.
#include <box2d/box2d.h>

#include "platform/navigation/path_agent.h"
#include "platform/navigation/path_grid.h"
#include "platform/physics/physics_world.h"
#include "platform/tiles/tile_collider.h"
#include "platform/tiles/tile_layer.h"
#include "support/bench_world.h"

namespace gloam {

class CountingSense : public Component {
public:
    int inRange = 0;

    void OnTriggerEnter(Ref<Collider>) override { ++inRange; }
    void OnTriggerExit(Ref<Collider>) override { --inRange; }
};

REFLECT(CountingSense, Component) {}

namespace {

constexpr int kSide = 61;
constexpr int kSteps = 1500;
constexpr float kRadius = 0.3f;
constexpr float kSenseRadius = 5;
constexpr float kSpeed = 2.4f;
constexpr Vec2 kMiddle{30, 30};

CellMask MakeFloor() {
    CellMask walls({{0, 0}, {kSide, kSide}});
    const CellRange inside = walls.Range().Grown(-1);
    walls.Range().ForEach(
        [&](Vec2i cell) { walls[cell] = !inside.Contains(cell) || (cell.x % 8 > 5 && cell.y % 8 > 5); });
    return walls;
}

std::vector<Vec2> StartingPlaces(const CellMask& walls, int count) {
    std::vector<Vec2> open;
    walls.Range().ForEach([&](Vec2i cell) {
        if (!walls.At(cell)) open.push_back(cell.ToVec2());
    });
    std::vector<Vec2> places;
    for (int i = 0; i < count; ++i) places.push_back(open[i * open.size() / count]);
    return places;
}

Vec2 HeroAt(int step) {
    return kMiddle + Vec2::FromAngle(static_cast<float>(step) * 0.15f) * 18;
}

Ref<SceneObject> MakeCircle(std::string_view layer, float radius, Ref<SceneObject> parent = {}) {
    const Ref<SceneObject> object = SceneObject::Create("Circle", parent);
    object->SetLayer(Layers::ByName(layer));
    object->AddComponent<CircleCollider>()->SetRadius(radius);
    return object;
}

class FullChase {
public:
    FullChase(const CellMask& walls, const std::vector<Vec2>& places) {
        const Ref<SceneObject> floor = SceneObject::Create("Walls");
        floor->SetLayer(Layers::ByName("Walls"));
        const Ref<TileLayer> layer = floor->AddComponent<TileLayer>();
        const Shared<Tile> stone = MakeAsset<Tile>();
        walls.Range().ForEach([&](Vec2i cell) { layer->SetTile(cell, walls.At(cell) ? stone : nullptr); });
        floor->AddComponent<TileCollider>();

        grid_->center = kMiddle;
        grid_->size = {kSide, kSide};
        grid_->Scan();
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

    Ref<PathGrid> grid_ = Instantiate(Content::Template("path_grid"))->GetComponent<PathGrid>();
    std::vector<Ref<PathAgent>> agents_;
};

class BareChase {
public:
    BareChase(const CellMask& walls, const std::vector<Vec2>& places) {
        b2BodyDef definition;
        b2Body* ground = world_.CreateBody(&definition);
        for (const std::vector<Vec2>& outline : TraceOutlines(walls)) {
            std::vector<b2Vec2> corners;
            for (Vec2 corner : outline) corners.push_back(ToBox2D(corner));
            b2ChainShape chain;
            chain.CreateLoop(corners.data(), static_cast<int32>(corners.size()));
            ground->CreateFixture(&chain, 0)->SetFriction(0);
        }

        definition.type = b2_dynamicBody;
        definition.fixedRotation = true;
        b2CircleShape circle;
        circle.m_radius = kRadius;
        for (Vec2 place : places) {
            definition.position = ToBox2D(place);
            bodies_.emplace_back(world_.CreateBody(&definition))->CreateFixture(&circle, 1)->SetFriction(0);
        }
    }

    void Step(Vec2 hero) {
        for (b2Body* body : bodies_) {
            body->SetLinearVelocity(ToBox2D((hero - FromBox2D(body->GetPosition())).Normalized() * kSpeed));
        }
        world_.Step(Time::kStep, 8, 3);
    }

private:
    b2World world_{b2Vec2{0, 0}};
    std::vector<b2Body*> bodies_;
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
