// The fixture of tests that need walls and things that move between them.
#pragma once

#include "platform/physics/physics.h"
#include "platform/tiles/tile_collider.h"
#include "platform/tiles/tile_layer.h"
#include "support/world_test.h"

namespace gloam {

class ArenaTest : public WorldTest {
public:
    // Rows top first, '#' for a wall; the lower left character is the cell (0, 0).
    Ref<TileLayer> MakeWalls(const std::vector<std::string>& rows) {
        const Ref<TileLayer> walls = Make<TileLayer>();
        walls->Owner()->SetLayer(Layers::ByName("Walls"));
        walls->Owner()->AddComponent<TileCollider>();
        const Shared<Tile> stone = MakeAsset<Tile>();
        for (int y = 0; y < std::ssize(rows); ++y) {
            // Turns the picture over: of three rows, y = 0 reads rows[2], the line written last.
            const std::string& row = rows[rows.size() - 1 - y];
            // Any other character clears its cell, and rows may differ in length, since each is
            // walked by its own size.
            for (int x = 0; x < std::ssize(row); ++x) walls->SetTile({x, y}, row[x] == '#' ? stone : nullptr);
        }
        return walls;
    }

    Ref<CircleCollider> MakeCircle(std::string_view layer, Vec2 position, float radius, bool trigger = false) {
        const Ref<CircleCollider> circle = Make<CircleCollider>(position);
        circle->Owner()->SetLayer(Layers::ByName(layer));
        circle->SetRadius(radius);
        circle->SetTrigger(trigger);
        return circle;
    }

    // The body joins the circle's own object, so the collider can be reached through the returned
    // body's owner.
    Ref<Body> MakeBall(std::string_view layer, Vec2 position, float radius = 0.3f, bool trigger = false) {
        return MakeCircle(layer, position, radius, trigger)->Owner()->AddComponent<Body>();
    }

    void RunSteps(int count = 1) {
        for (int step = 0; step < count; ++step) RunOneStep();
    }

private:
    // Runs whole frames until a routine waiting for the physics step has ended, because a single
    // frame need not contain a step.
    void RunOneStep() {
        const RoutineHandle waiting = clock_->Start(WaitForStep());
        while (waiting) RunFrames();
    }

    static Routine WaitForStep() { co_await PhysicsStep(); }

    // Only here to start routines on; it never gets a tile. The WorldTest base is built before
    // this initializer runs, so Make can already be used.
    Ref<Component> clock_ = Make<TileLayer>();
};

}  // namespace gloam
