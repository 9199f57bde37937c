// A floor of pillars, a hero who circles it, and the cheapest possible pack to chase him: bare Box2D bodies.
#pragma once

#include <box2d/box2d.h>

#include "platform/navigation/path_agent.h"
#include "platform/navigation/path_grid.h"
#include "platform/physics/physics_world.h"
#include "platform/tiles/tile_collider.h"
#include "platform/tiles/tile_layer.h"
#include "support/bench_world.h"

namespace gloam::chase {

// Cells run from 0 to 60 on each axis, which makes 30 the middle one.
inline constexpr int kSide = 61;
inline constexpr int kSteps = 1500;
inline constexpr float kRadius = 0.3f;
inline constexpr float kSpeed = 2.4f;
inline constexpr Vec2 kMiddle{30, 30};

// Walls are the outer ring and 2x2 pillars that repeat every 8 cells, where both coordinates leave
// 6 or 7 when divided by 8: cells 6 and 7, then 14 and 15.
inline CellMask MakeFloor() {
    CellMask walls({{0, 0}, {kSide, kSide}});
    const CellRange inside = walls.Range().Grown(-1);
    walls.Range().ForEach(
        [&](Vec2i cell) { walls[cell] = !inside.Contains(cell) || (cell.x % 8 > 5 && cell.y % 8 > 5); });
    return walls;
}

// Spreads the places evenly over the open cells, in the order the range visits them: with 3000
// open cells and a count of 100 it takes numbers 0, 30, 60 and so on. A count above the number of
// open cells repeats some. At least one cell must be open unless count is 0.
inline std::vector<Vec2> StartingPlaces(const CellMask& walls, int count) {
    std::vector<Vec2> open;
    walls.Range().ForEach([&](Vec2i cell) {
        if (!walls.At(cell)) open.push_back(cell.ToVec2());
    });
    std::vector<Vec2> places;
    for (int i = 0; i < count; ++i) places.push_back(open[i * open.size() / count]);
    return places;
}

// Depends on the step alone, so every run that uses it follows the same course. The walls play no
// part in it.
inline Vec2 HeroAt(int step) {
    return kMiddle + Vec2::FromAngle(static_cast<float>(step) * 0.15f) * 18;
}

inline Ref<PathGrid> BuildFloor(const CellMask& walls) {
    const Ref<SceneObject> floor = SceneObject::Create("Walls");
    floor->SetLayer(Layers::ByName("Walls"));
    const Ref<TileLayer> layer = floor->AddComponent<TileLayer>();
    const Shared<Tile> stone = MakeAsset<Tile>();
    walls.Range().ForEach([&](Vec2i cell) { layer->SetTile(cell, walls.At(cell) ? stone : nullptr); });
    floor->AddComponent<TileCollider>();

    const Ref<PathGrid> grid = Instantiate(Content::Template("path_grid"))->GetComponent<PathGrid>();
    grid->center = kMiddle;
    grid->size = {kSide, kSide};
    // Scanned last, once the walls stand and the grid has its center and size.
    grid->Scan();
    return grid;
}

class BareChase {
public:
    BareChase(const CellMask& walls, const std::vector<Vec2>& places) {
        b2BodyDef definition;
        b2Body* ground = world_.CreateBody(&definition);
        for (const std::vector<Vec2>& outline : TraceOutlines(walls)) {
            std::vector<b2Vec2> corners;
            for (Vec2 corner : outline) corners.push_back(ToBox2D(corner));
            b2ChainShape chain;
            // Box2D copies the corners here and clones the shape in CreateFixture, so both locals
            // may go after each outline.
            chain.CreateLoop(corners.data(), static_cast<int32>(corners.size()));
            ground->CreateFixture(&chain, 0)->SetFriction(0);
        }

        // The ground is already made from this definition, so changing it now affects only the
        // chasers.
        definition.type = b2_dynamicBody;
        definition.fixedRotation = true;
        b2CircleShape circle;
        circle.m_radius = kRadius;
        for (Vec2 place : places) {
            definition.position = ToBox2D(place);
            bodies_.emplace_back(world_.CreateBody(&definition))->CreateFixture(&circle, 1)->SetFriction(0);
        }
    }

    // Steers straight at the hero with no path finding, so pillars can hold a body up. The
    // velocity is replaced before every step: a hero 6 right and 8 up gives (1.44, 1.92), whatever
    // a collision did to it before.
    void Step(Vec2 hero) {
        for (b2Body* body : bodies_) {
            body->SetLinearVelocity(ToBox2D((hero - FromBox2D(body->GetPosition())).Normalized() * kSpeed));
        }
        world_.Step(Time::kStep, 8, 3);
    }

private:
    b2World world_{b2Vec2{0, 0}};
    // Owned by world_, which frees them when it is destroyed.
    std::vector<b2Body*> bodies_;
};

}  // namespace gloam::chase
