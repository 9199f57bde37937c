/*
 * Generates eight scenes with many seeds at several depths, and walks each floor from the hero's
 * start to see that it can be played. Reachable floods the walkable cells, and the test then asks
 * whether that flood touches the stairs and the rooms, whether hidden secrets can be broken into,
 * and whether creatures and containers stand on floor. Reachable switches the doors off in the
 * live scene, so each seed begins with a fresh Generate.
 */
#include "generation_test.h"

#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/generation/palace_room.h"
#include "game/world_objects/container.h"
#include "game/world_objects/uo_door.h"
#include "platform/navigation/path_grid.h"
#include "platform/physics/physics.h"
#include "platform/tiles/tile_layer.h"

namespace gloam {
namespace {

// A multiple of four, so each of the four depths gets 204 / 4 = 51 seeds.
constexpr int kSeeds = 204;
constexpr int kDepths[] = {1, 3, 5, 55};

// The cells that a walker gets to from the heroes' start, opening doors on the way.
CellMask Reachable(Generation& generator) {
    for (const Ref<UO_Door>& door : Scene::FindComponents<UO_Door>()) door->Owner()->SetActive(false);
    generator.UpdateSoftShadows();
    CellMask reached(generator.Map().Cells());
    std::vector<Vec2i> open{RoundToCell(GameManager::Instance->Player_Mine(0)->Position2D())};
    while (!open.empty()) {
        const Vec2i cell = open.back();
        open.pop_back();
        // The old mark is read and the new one set in one step, so a cell pushed by several
        // neighbours spreads once. Unwalkable cells are turned away before reached is indexed.
        if (!PathGrid::Active()->IsWalkable(cell) || std::exchange(reached[cell], 1)) continue;
        for (const Vec2i side : kCellSides) open.push_back(cell + side);
    }
    return reached;
}

// A secret room that is not found yet keeps a breakable wall beside the open floor, or nobody could ever get in.
void ExpectEverySecretCanBeBrokenInto(const Generation& generator) {
    const Floor& cells = generator.Map();
    const auto isWayIn = [&](Vec2i cell) {
        // A breakable cell counts only with floor in the block around it, corners included.
        return cells.GetTile(cell) == c::TileTypes::destr && cells.Holds(BlockAround(cell), c::TileTypes::floor);
    };
    for (const SecretRoom& secret : generator.secretRoomsArray) {
        if (!secret.isSecret) continue;
        EXPECT_TRUE(std::ranges::any_of(secret.secretTilesCorridor, isWayIn) ||
                    std::ranges::any_of(secret.secretTiles, isWayIn))
            << "the secret room at " << secret.x1 << ", " << secret.y1;
    }
}

template <class T>
void ExpectAllOnFloor(const Generation& generator) {
    for (const Ref<T>& thing : Scene::FindComponents<T>()) {
        EXPECT_TRUE(generator.Map().IsFloor(RoundToCell(thing->Position2D()))) << thing->Owner()->Path();
    }
}

class EveryLocation : public GenerationTest, public testing::WithParamInterface<std::string> {};

TEST_P(EveryLocation, CanBeWalkedFromStartToStairs) {
    FileBasedPrefs::SetInt("prison", 1);
    for (int seed = 0; seed < kSeeds && !HasFailure(); ++seed) {
        SCOPED_TRACE(seed);
        // Seed 5 gives 5 % 4 = 1 and so depth 3.
        Generation& generator = Generate(GetParam(), seed, kDepths[seed % 4]);
        const CellMask reached = Reachable(generator);
        const auto isReached = [&](Vec2i cell) { return reached.At(cell); };

        ASSERT_TRUE(generator.stairsOnThisFloor);
        // The stairs' own cell need not be walkable, so reaching a cell of the block around it is
        // enough.
        EXPECT_TRUE(AnyCell(BlockAround(RoundToCell(generator.stairsOnThisFloor->Position2D())), isReached));
        EXPECT_EQ(Scene::FindAllWithTag("Stairs").size(), 1u);
        EXPECT_EQ(GameManager::Instance->playerList.size(), 1u);
        EXPECT_TRUE(generator.Map().IsInOnePiece());
        for (const FloorRoom& room : generator.rooms) {
            EXPECT_TRUE(AnyCell(room.Cells(), isReached)) << room.x1 << ", " << room.y1;
        }
        ExpectEverySecretCanBeBrokenInto(generator);
        ExpectAllOnFloor<Creature>(generator);
        ExpectAllOnFloor<Container>(generator);
    }
}

INSTANTIATE_TEST_SUITE_P(Generation, EveryLocation,
                         testing::Values("floor_catacombs", "floor_prison", "floor_crypt", "floor_ruins", "floor_tomb",
                                         "floor_waterDung", "floor_dirtDung", "palace_sample"),
                         [](const auto& test) { return test.param; });

}  // namespace

}  // namespace gloam
