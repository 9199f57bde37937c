/*
 * On the first frame, goes through the square of cells around the object and puts a copy on each
 * that passes a roll by distance, a floor test and a line-of-sight test.
 */
#include "game/world_objects/spawn_objects_on_create.h"

#include "game/actors/actor_rules.h"
#include "game/core/c.h"
#include "game/generation/generation.h"
#include "game/world_objects/object_helpers.h"
#include "platform/physics/physics.h"

namespace gloam {
namespace {

// Without a generator, or without its floor, every cell passes.
bool IsFloor(Vec2i cell) {
    const Ref<Generation> generator = CurrentGenerator();
    return !generator || !generator->floor || generator->Map().GetTile(cell.x, cell.y) == c::TileTypes::floor;
}

}  // namespace

REFLECT(SpawnObjectsOnCreate, Component) {
    FIELDS(range, chanceCurve, objPrefab, obstacles);
}

void SpawnObjectsOnCreate::SpawnObjects() {
    const Vec2i centre{CeilToInt(Position().x), CeilToInt(Position().y)};
    for (int x = -range; x <= range; ++x) {
        for (int y = -range; y <= range; ++y) {
            const Vec2i offset{x, y};
            const Vec2i cell = centre + offset;
            // Corners lie beyond the range: with a range of 5, offset (5, 5) is about 7.07 long
            // and reads the curve at 1.41. The max keeps a range of 0 from dividing by zero.
            if (!Chance(chanceCurve.Evaluate(offset.ToVec2().Length() / std::max(range, 1))) || !IsFloor(cell))
                continue;
            if (!Physics::Linecast(centre.ToVec2(), cell.ToVec2(), obstacles)) Instantiate(objPrefab, cell.ToVec2());
        }
    }
}

}  // namespace gloam
