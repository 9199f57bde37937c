/*
 * Edits tile layers and checks what follows: collider outlines, contacts, the path grid and
 * sprites chosen from neighbours. Layers are filled from text rows, cell by cell or by a plan in a
 * template. Point queries come straight after an edit, with no step between, while bodies and
 * contacts need steps first.
 */
#include "platform/navigation/path_grid.h"
#include "platform/render/sprite.h"
#include "platform/tiles/tile_plan.h"
#include "support/arena_test.h"

namespace gloam {
namespace {

using Tiles = ArenaTest;

TEST_F(Tiles, BreakingOneWallUpdatesColliderOutlineAndPathGrid) {
    const Ref<TileLayer> walls = MakeWalls({"#####", "# # #", "#####"});
    const Ref<TileCollider> collider = walls->GetComponent<TileCollider>();
    const Ref<PathGrid> grid = Spawn<PathGrid>("path_grid");
    const Ref<Body> hero = MakeBall("Character", {1, 1});
    // Each walk starts where the last ended. The ball stops at 1.2, its radius of 0.3 short of the
    // wall's face at 1.5, and later at 3.2, as far short of the face at 3.5.
    const auto walkEast = [&] {
        hero->SetVelocity({5, 0});
        RunSteps(30);
        return hero->Position2D().x;
    };
    EXPECT_NEAR(walkEast(), 1.2f, 0.02f);
    // The outer outline and one for each room; breaking the wall joins the rooms and leaves two.
    EXPECT_EQ(collider->PathCount(), 3);

    walls->SetTile({2, 1}, nullptr);
    grid->Rescan(Rect::FromCenter({2, 1}, {1, 1}), 0.1f);
    EXPECT_FALSE(Physics::OverlapPoint({2, 1}));
    ASSERT_EQ(collider->PathCount(), 2);
    EXPECT_TRUE(std::ranges::is_permutation(collider->Paths()[1],
                                            std::vector<Vec2>{{0.5f, 0.5f}, {0.5f, 1.5f}, {3.5f, 1.5f}, {3.5f, 0.5f}}));
    // The rescan has not taken effect yet; the steps of the next walk give it time.
    EXPECT_FALSE(grid->IsWalkable({2, 1}));
    EXPECT_NEAR(walkEast(), 3.2f, 0.02f);
    EXPECT_TRUE(grid->IsWalkable({2, 1}));
}

TEST_F(Tiles, ALayerGrowsIntoNegativeCellsAndFollowsItsObject) {
    const Ref<TileLayer> layer = Make<TileLayer>({-0.5f, -0.5f});
    layer->anchor = {0.5f, 0.5f};
    const Ref<TileCollider> collider = layer->Owner()->AddComponent<TileCollider>();
    const Shared<Tile> stone = MakeAsset<Tile>();
    for (const Vec2i cell : {Vec2i{3, 3}, Vec2i{4, 4}, Vec2i{-40, -2}}) layer->SetTile(cell, stone);

    EXPECT_EQ(layer->GetTile({3, 3}), stone);
    EXPECT_EQ(layer->CellBounds().min, (Vec2i{-40, -2}));
    EXPECT_EQ(layer->CellToWorld({3, 3}), Vec2(3, 3));
    EXPECT_EQ(collider->PathCount(), 3) << "cells that share only a corner are apart";
    EXPECT_TRUE(Physics::OverlapPoint({-40.4f, -2.4f}));
    layer->Owner()->SetAngle(90);
    // A quarter turn about (-0.5, -0.5) takes the middle of cell (3, 3) from 3.5 right and 3.5 up
    // to 3.5 left and 3.5 up.
    EXPECT_TRUE(Physics::OverlapPoint({-4, 3}));
    layer->Clear();
    EXPECT_FALSE(Physics::OverlapPoint({-4, 3}));
}

TEST_F(Tiles, ATriggerLayerIsOneArea) {
    const Ref<Collider> water = MakeWalls({"## #"})->GetComponent<Collider>();
    water->SetTrigger(true);
    const Ref<Body> hero = MakeBall("Character", {});
    // At 0.5 the ball lies across the seam of two cells and still makes one contact; at 2.3 it
    // reaches 2.6, past the edge of the last cell at 2.5.
    for (const auto& [x, isWet] : {std::pair{0.5f, true}, {2, false}, {2.3f, true}}) {
        hero->Owner()->SetPosition2D({x, 0});
        RunSteps();
        EXPECT_EQ(water->Contacts().size(), isWet ? 1u : 0u) << x;
    }
}

TEST_F(Tiles, RulesTurnToFaceTheirNeighbours) {
    const Shared<Sprite> edge = MakeAsset<Sprite>();
    Tile tile;
    tile.rules = tile.trims = {{"?.? ?#? ???", {edge}}};
    const auto allBut = [](int first, int second) { return static_cast<uint8_t>(~(1 << first | 1 << second)); };
    constexpr int kEast = 0;
    constexpr int kWest = 4;

    EXPECT_EQ(tile.Face({}, 0xFF).sprite, nullptr);
    // The pattern wants the cell above empty; one quarter turn carries that gap to the west, three
    // to the east.
    EXPECT_EQ(tile.Face({}, allBut(kWest, kWest)).quarterTurns, 1);
    std::vector<Tile::Piece> trims;
    tile.AddTrims({}, allBut(kEast, kWest), trims);
    ASSERT_EQ(trims.size(), 2u);
    EXPECT_EQ(trims[1].quarterTurns, 3);

    tile.trims[0].when = "?.??#????";
    EXPECT_THROW(tile.Validate(), DataError);
}

TEST_F(Tiles, APlanPaintsAndPlacesOnce) {
    AddContent(R"(
Tile test_stone: {}
template test_urn: {}
template test_room:
  TilePlan:
    origin: [10, 20]
    rows: |
      ###
      .u
    legend:
      "#": {tiles: {Walls: test_stone}}
      ".": {tiles: {Floor: test_stone}}
      u: {like: ".", object: test_urn, angle: 90}
  children:
    Floor: {TileLayer: {}}
    Walls: {TileLayer: {}, TileCollider: {}}
)");
    const Ref<SceneObject> room = Spawn("test_room");
    EXPECT_TRUE(Physics::OverlapPoint({12, 21}));
    EXPECT_TRUE(room->Find("Floor")->GetComponent<TileLayer>()->HasTile({11, 20}));
    EXPECT_EQ(room->Find("test_urn")->Position2D(), Vec2(11, 20));
    EXPECT_EQ(room->Find("test_urn")->Angle(), 90);
    // The copy already holds the urn, so a plan that ran again would add a child.
    EXPECT_EQ(Instantiate(room)->ChildCount(), room->ChildCount());

    const Ref<TilePlan> plan = room->GetComponent<TilePlan>();
    // The two entries now refer to each other; erasing one below leaves the other referring to
    // nothing.
    plan->legend["."].like = "u";
    EXPECT_THROW(plan->Validate(), DataError);
    plan->legend.erase(".");
    EXPECT_THROW(plan->Validate(), DataError);
}

}  // namespace
}  // namespace gloam
