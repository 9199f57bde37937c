/*
 * Loads scenes through the fixture's Generate with a set seed and depth, then checks the floor
 * that came out: its grid, rooms, stairs, monsters, secrets and decorations. Extra scenes and
 * templates are added with AddContent before they are loaded, and the scenes often change one
 * setting of an existing one. Generate hands back the current Generation::Instance, so a test that
 * loads twice copies or checks what it needs from the first floor before it loads the second.
 * Prefs and scripted draws are shared state too, and must be set before the call that reads them.
 */
#include "generation_test.h"

#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/core/character_statistic_database.h"
#include "game/core/object_serialization_extension.h"
#include "game/generation/dressing/by_location.h"
#include "game/generation/dressing/random_variants.h"
#include "game/generation/dressing/sprite_override.h"
#include "game/generation/generate_lair.h"
#include "game/generation/generate_palace.h"
#include "game/generation/grid_controller.h"
#include "game/generation/palace_room.h"
#include "game/generation/tiles_database.h"
#include "game/player/player_controller.h"
#include "game/world_objects/container.h"
#include "game/world_objects/destroyable_wall.h"
#include "game/world_objects/uo_stairs.h"
#include "platform/common/calendar.h"
#include "platform/navigation/path_grid.h"
#include "platform/physics/physics.h"
#include "platform/render/light.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tiles/tile_layer.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

TEST_F(GenerationTest, ASeedDecidesTheFloor) {
    Generate("floor_catacombs", 1);  // The first floor also draws its music.
    // The grid is copied into a value, because the next Generate replaces the scene that the
    // generator lives in.
    const BoolGrid first = Generate("floor_catacombs", 7).Map().GetBoolMap();
    EXPECT_NE(Generate("floor_catacombs", 8).Map().GetBoolMap(), first);
    EXPECT_EQ(Generate("floor_catacombs", 7).Map().GetBoolMap(), first);
    EXPECT_TRUE(RunUntil(
        [] { return GenerationManager::Instance->WasGenerated && Generation::Instance->wasUpdateSoftShadows; }, 1));
}

// The first step lays the first room and at once tries its doors, so a palace of one room still grows neighbours.
TEST_F(GenerationTest, APalaceTriesTheDoorsOfItsFirstRoom) {
    AddContent(R"(
scene palace_of_one:
  base: palace_sample
  children: {GameManager/Generation: {GenerationManager: {roomsCount: 1}}})");
    for (int seed = 0; seed < 5; ++seed) {
        const Generation& generator = Generate("palace_of_one", seed);
        // roomsCount is 1, so a second room can only come from the doors tried in the first step.
        EXPECT_GT(generator.rooms.size(), 1u) << seed;
        EXPECT_TRUE(generator.stairsOnThisFloor) << seed;
    }
}

// A room that marks a start cell but is not allowed to be the start leaves the heroes to another.
TEST_F(GenerationTest, APalaceStartsOnlyInARoomThatAllowsIt) {
    AddContent(R"(
template palace_lobby_closed: {base: palace_lobby, PalaceRoom: {canBeStartRoom: false}}
scene palace_of_closed_lobbies:
  base: palace_sample
  children: {GameManager/Generation: {GeneratePalace: {palaceRooms: [palace_lobby_closed, palace_study]}}})");
    for (int seed = 0; seed < 3; ++seed) {
        Generate("palace_of_closed_lobbies", seed);
        const auto& copies = dynamic_cast<GeneratePalace&>(*Generation::Instance).tempPalaceRooms;
        const Vec2i start = RoundToCell(Scene::FindWithTag("Player")->Position2D());
        const auto holder = std::ranges::find_if(copies, [&](auto copy) { return copy->room.Cells().Contains(start); });
        ASSERT_NE(holder, copies.end()) << seed;
        EXPECT_TRUE((*holder)->canBeStartRoom) << seed;
    }
}

// Each layout of a floor asks for its depth's extra rooms once more, while the floor keeps its size.
TEST_F(GenerationTest, DepthAddsRoomsToEveryLayoutButSizesTheFloorOnce) {
    // The rooms that the scene itself asks for; whatever roomsCount holds beyond them was added
    // for depth.
    constexpr int kAuthoredRooms = 9;
    // Each row gives a depth, the side expected there and the rooms that one layout adds. At depth
    // 24 a floor laid out twice asks for 9 + 5 + 5 = 19 rooms, so added is 10, while the side
    // stays 48.
    for (const auto& [depth, side, extraRooms] : {std::tuple(9, 44, 0), {24, 48, 5}, {25, 52, 10}, {50, 56, 15}}) {
        bool laidOutAgain = false;
        for (int seed = 1; seed <= 4; ++seed) {
            Generation& generator = Generate("floor_catacombs", seed, depth);
            EXPECT_EQ(generator.sizeX, side);
            const int added = generator.GenerManager->roomsCount - kAuthoredRooms;
            if (extraRooms == 0) {
                EXPECT_EQ(added, 0);
                continue;
            }
            EXPECT_GE(added, extraRooms) << depth << " " << seed;
            EXPECT_EQ(added % extraRooms, 0) << depth << " " << seed;
            laidOutAgain |= added > extraRooms;
        }
        // One of the four seeds must have needed a second layout, or the repeated adding was never
        // put to the test.
        EXPECT_TRUE(laidOutAgain || extraRooms == 0) << depth;
    }
}

// Each layout multiplies the monster budget, so a floor that takes many of them must not wrap it round.
TEST_F(GenerationTest, AMonsterBudgetRaisedOnEveryLayoutStaysPositive) {
    // Two thousand million lies just under the 2,147,483,647 that a 32-bit int holds, so
    // multiplying by as little as 1.1 goes past it.
    AddContent(R"(
scene floor_crowded:
  base: floor_catacombs
  children: {GameManager/Generation: {GenerationManager: {maxMobsDefault: 2000000000}}})");
    // Set before Generate, since the budget is worked out while the floor is built.
    FileBasedPrefs::SetInt("ObsidianTowerMode", 1);
    FileBasedPrefs::SetInt("towerMods_MobsMany", 3);
    for (int seed = 1; seed <= 2; ++seed) {
        const Generation& generator = Generate("floor_crowded", seed, 12);
        EXPECT_GT(generator.GenerManager->maxMobsDefault, 0) << seed;
        EXPECT_GT(GameManager::Instance->mobsCount, 0) << seed;
    }
}

TEST_F(GenerationTest, StoryFloorsBeginAndEndInTheirOwnRooms) {
    Generation& generator = Generate("floor_prison", 3, 5);
    const FloorRoom& finish = generator.rooms.at(generator.stairsRoomIndex);
    EXPECT_EQ(generator.rooms[0].manualRoom->Owner()->Name(), "story_camp");
    EXPECT_EQ(finish.manualRoom->Owner()->Name(), "story_threshold");
    // The plan's stairs cell counts from the room's corner: a corner at (10, 20) and a plan
    // position of (3, 2) give (13, 22).
    EXPECT_EQ(generator.stairsOnThisFloor->Position2D(),
              (finish.Corner() + finish.manualRoom->plan.StairsPosition).ToVec2());
    // Same seed and depth again, so the pref alone decides that the first room is no longer a
    // story room.
    Prefs::SetInt("Endless", 1);
    EXPECT_FALSE(Generate("floor_prison", 3, 5).rooms[0].manualRoom);
}

TEST_F(GenerationTest, AFloorWithNoRoomForTheStairsIsRebuiltCleanlyAndThenReloaded) {
    AddContent(R"(
scene one_room:
  base: floor_catacombs
  children: {GameManager/Generation: {GenerationManager: {roomsCount: 1}}})");
    Generation& generator = Generate("one_room", 1, 2);
    EXPECT_TRUE(generator.restarted);
    EXPECT_TRUE(Scene::IsLoadPending());
    // One warning for the first layout and one for the rebuilt one; after the second the scene is
    // set to load again.
    EXPECT_EQ(std::ranges::count(Warnings(), std::string("!!! WARNING: BAD GENERATION")), 2);
    EXPECT_EQ(Scene::FindAllWithTag("Player").size(), 1u);
    int painted = 0;
    generator.tilemap_Floor->CellBounds().ForEach(
        [&](Vec2i cell) { painted += generator.tilemap_Floor->HasTile(cell); });
    // Floor tiles left over from the first layout would push the count above the area of the one
    // room that stands now.
    EXPECT_EQ(painted, generator.rooms[0].S());
}

// A hero made for the floor leaves the last start as it was; one that came along records where it was put.
TEST_F(GenerationTest, OnlyAHeroThatIsMovedRecordsItsStart) {
    const Generation& first = Generate("floor_catacombs", 1, 2);
    EXPECT_FALSE(first.CharacterHasMoved);
    EXPECT_EQ(first.charPos, Vec2());
    // first belongs to the scene that this load replaces, so it is not read after this line.
    const Generation& next = Generate("floor_catacombs", 2, 2);
    EXPECT_TRUE(next.CharacterHasMoved);
    EXPECT_EQ(next.charPos, GameManager::Instance->Player_Mine(0)->Position2D());
    // Without this the check above would also pass if both positions were still zero.
    EXPECT_NE(next.charPos, Vec2());
}

// What was placed by something else goes with the floor too, but what came with the heroes stays.
TEST_F(GenerationTest, ARestartTakesEveryMonsterAndContainerButTheHeroesCompanions) {
    Generation& generator = Generate("floor_catacombs", 1, 2);
    const Ref<Character> hero = GameManager::Instance->Player_Mine(0);
    const Vec2 beside = hero->Position2D() + Vec2(1, 0);
    const Ref<Mob> pet = Spawn<Mob>("Skeleton", beside);
    // The list of pets is all that tells this skeleton from the stray, as both come from the same
    // template at the same spot.
    hero->Player()->Pets.push_back(pet->Owner());
    const Ref<Mob> stray = Spawn<Mob>("Skeleton", beside);
    const Ref<Container> barrel = Spawn<Container>("Barrel", beside);
    // Kept as a Ref, which tests false once its object is destroyed, so the old stairs can be told
    // from the new ones.
    const Ref<SceneObject> oldStairs = generator.stairsOnThisFloor;

    generator.RestartGeneration();
    EXPECT_TRUE(pet);
    EXPECT_FALSE(stray);
    EXPECT_FALSE(barrel);
    EXPECT_FALSE(oldStairs);
    EXPECT_EQ(Scene::FindComponents<UO_Stairs>().size(), 1u);
}

// Offline the generator keeps the last trap that the free-cell pass made, on a wall or on the floor.
TEST_F(GenerationTest, TheLastTrapOfACaveIsKeptByTheGenerator) {
    AddContent("template wall_trap: {}\ntemplate floor_trap: {}");
    bool lastOnAWall = false;
    // Seeds are tried until the last trap hangs on a wall; floors met before that check the same
    // rule for a trap on the ground.
    for (int seed = 1; !lastOnAWall; ++seed) {
        ASSERT_LT(seed, 20);
        Generation& generator = Generate("floor_tomb", seed, 5);
        // The lists are replaced after the load, so the traps made below can be told by name from
        // those laid during it.
        generator.trapsOnWalls = {Content::Template("wall_trap")};
        generator.trapsObjects1 = {Content::Template("floor_trap")};
        generator.trapsObjects2 = {};
        generator.RandomTraps();
        std::vector<Ref<SceneObject>> traps;
        // A std::function rather than auto, because the lambda calls itself by name.
        const std::function<void(const Ref<SceneObject>&)> visit = [&](const Ref<SceneObject>& object) {
            if (object->Name().starts_with("wall_trap") || object->Name().starts_with("floor_trap"))
                traps.push_back(object);
            for (const Ref<SceneObject>& child : object->Children()) visit(child);
        };
        for (const Ref<SceneObject>& root : Scene::Roots()) visit(root);
        ASSERT_FALSE(traps.empty());
        // One trap a cell, made column by column from the left, each column from the bottom.
        const auto last = std::ranges::max_element(traps, {}, [](const Ref<SceneObject>& trap) {
            const Vec2i cell = RoundToCell(trap->Position2D());
            // Pairs compare x first and y second, so a trap at (4, 0) comes after one at (3, 9).
            return std::pair(cell.x, cell.y);
        });
        // Both sides are bools: the last trap has to be the generator's child, and the others must
        // not be.
        for (const Ref<SceneObject>& trap : traps) EXPECT_EQ(trap->Parent() == generator.Owner(), trap == *last);
        lastOnAWall = (*last)->Name().starts_with("wall_trap");
    }
}

// A cave of solid rock is not rebuilt: the scene is entered anew, drawing a new cave.
TEST_F(GenerationTest, ACaveWithNoHollowLoadsItsSceneAgain) {
    AddContent(R"(
scene solid_tomb:
  base: floor_tomb
  children: {GameManager/Generation: {GenerateCave: {randomFillPercent: 100}}})");
    int seed = 0;
    while (!Scene::IsLoadPending()) {
        ASSERT_LT(seed, 10);
        Generate("solid_tomb", seed++);
    }
    // restarted marks a rebuild in place, which must not have happened here.
    EXPECT_FALSE(Generation::Instance->restarted);
}

TEST_F(GenerationTest, BreakingInRevealsThatSecretAndNoOther) {
    // A way that reached its room ends on the mouth and then on the cell before it once more.
    const auto arrived = [](const std::deque<SecretRoom>& secrets) {
        const std::vector<Vec2i>& way = secrets.back().secretTilesCorridor;
        // A way ending (4, 7), (5, 7), (4, 7) qualifies, and its mouth is (5, 7), the last but
        // one. Two secrets are needed so that one can be opened while the other is seen to stay
        // hidden.
        return secrets.size() >= 2 && way.size() >= 3 && way.end()[-1] == way.end()[-3];
    };
    int seed = 0;
    while (!arrived(Generate("floor_crypt", seed, 4).secretRoomsArray)) ASSERT_LT(++seed, 100);
    Generation& generator = *Generation::Instance;
    const SecretRoom& secret = generator.secretRoomsArray.back();
    EXPECT_FALSE(secret.contentRoot->ActiveSelf());
    const std::vector<Vec2i>& way = secret.secretTilesCorridor;
    EXPECT_TRUE(Contains(kCellSides, way.end()[-2] - way.end()[-1]));
    const auto nearest = std::ranges::min_element(
        generator.rooms, {}, [&](const FloorRoom& room) { return SqrDistance(room.Center(), secret.Center()); });
    // The mouth lies in the ring just outside the nearest room: if the room's cells run from x 2
    // to 6, a mouth on its right has x 7.
    EXPECT_TRUE(nearest->Cells().Grown(1).Contains(way.end()[-2]));
    EXPECT_FALSE(nearest->Cells().Contains(way.end()[-2]));
    RunFor(1);

    // From the mouth inwards, as a hero would dig.
    for (auto cell = secret.secretTilesCorridor.rbegin(); secret.isSecret; ++cell) {
        // The walk has to reveal the secret before the way runs out, and must not read past its
        // first cell.
        ASSERT_NE(cell, secret.secretTilesCorridor.rend());
        // The way passes its last cell twice.
        if (const auto wall = generator.GetDestroyableWallsCache(*cell))
            wall->GetComponent<DestroyableWall>()->SetDamage(99, cell->ToVec2(), true);
    }
    RunFor(0.2f);
    EXPECT_TRUE(secret.contentRoot->ActiveInHierarchy());
    EXPECT_TRUE(generator.secretRoomsArray.front().isSecret);
    EXPECT_EQ(CharacterStatisticDatabase::GetValue_Main(StatisticTypes::foundedSecrets), 1);
    EXPECT_TRUE(generator.Map().IsInOnePiece());
    for (const Vec2i cell : secret.secretTiles) EXPECT_FALSE(generator.tilemap_Walls->HasTile(cell));
    for (const Vec2i cell : secret.secretTilesCorridor) EXPECT_TRUE(PathGrid::Active()->IsWalkable(cell));
}

TEST_F(GenerationTest, DiggingTheGrottoDropsWhatHungThereAndBaresMoreRock) {
    Generation& generator = Generate("floor_dirtDung", 2);
    Vec2i wall;
    // The predicate notes each cell it is asked about, so wall holds the match because the search
    // ends there. Cells within ten of the edge are left out, and the wall must have an empty cell
    // at its side.
    ASSERT_TRUE(AnyCell(generator.Map().Cells().Grown(-10), [&](Vec2i cell) {
        wall = cell;
        return generator.GetObjectsOnWallCache(cell) &&
               generator.Map().HasLineNeighbour(cell.x, cell.y, CellType::empty);
    }));
    const Ref<SceneObject> hung = generator.GetObjectsOnWallCache(wall)->front();
    generator.DestroyTile(wall.x, wall.y);
    RunFrames(2);
    EXPECT_FALSE(hung);
    // Each neighbour is either open already or now a wall that can be broken in turn, so digging
    // can go on. The floor test comes first, as an open cell may have no wall object to look up.
    for (const Vec2i side : kCellSides) {
        EXPECT_TRUE(generator.Map().IsFloor(wall + side) ||
                    generator.GetDestroyableWallsCache(wall + side)->GetComponent<DestroyableWall>());
    }
}

TEST_F(GenerationTest, ADamagedSnapshotIsKeptAndANewFloorBuilt) {
    for (const char* key : {"dungData_data", "dungData_objData", "dungData_mobsData", "dungData_invData"})
        Prefs::SetString(key, "{oops");
    Prefs::SetInt("NeedLoading", 1);
    EXPECT_TRUE(Generate("floor_tomb", 1).Map().IsInOnePiece());
    // The text is still there, which shows that building a new floor did not overwrite it.
    EXPECT_EQ(Prefs::GetString("dungData_data"), "{oops");
    TakeErrors();
}

TEST_F(GenerationTest, AHostsFloorIsTakenOnlyWhenSound) {
    Generation& generator = Generate("floor_tomb", 1);
    const BoolGrid cells = generator.Map().GetBoolMap();
    // 2^20 by 2^20 is 2^40 cells, more than a 32-bit count can hold, so the size alone is reason
    // to refuse, even with no cells sent.
    EXPECT_THROW(generator.SetFloorFromServer(1 << 20, 1 << 20, {}), DataError);
    EXPECT_THROW(generator.SetFloorFromServer(ObjectSerializationExtension::SerializeToByteArray("text")), DataError);
    // Both refusals must leave the old floor in place, not half replaced.
    EXPECT_EQ(generator.Map().GetBoolMap(), cells);

    // One good cell, one that lies between cells and one outside the 10 by 10 floor; the call must
    // take the first and not throw over the others.
    const Vec2 points[] = {{3, 4}, {3.5f, 5}, {-1, 900}};
    generator.SetFloorFromServer(10, 10, points);
    // Rounding (3.5, 5) would have opened (4, 5).
    EXPECT_TRUE(generator.Map().IsFloor({3, 4}) && !generator.Map().IsFloor({4, 5}));
    generator.SetFloorFromServer(ObjectSerializationExtension::SerializeToByteArray(cells));
    EXPECT_EQ(generator.Map().GetBoolMap(), cells);
}

TEST_F(GenerationTest, AWaitingClientWallsAndPaintsTheCellsThatArrive) {
    Generation& generator = Generate("floor_tomb", 1);
    RunFor(0.2f);
    // Floor and wall tiles are taken away to stand for a client that has been sent nothing yet.
    generator.floor.reset();
    generator.tilemap_Walls->Clear();
    generator.Start(generator.WaitWhileFloorGenerate(true));
    RunFor(0.5f);
    EXPECT_FALSE(generator.tilemap_Walls->HasTile({4, 4}));

    const Vec2 cells[] = {{5, 5}, {6, 5}};
    generator.SetFloorFromServer(12, 14, cells);
    RunFor(0.15f);
    EXPECT_EQ(generator.sizeY, 14);
    // (4, 4) was not sent and touches (5, 5) only at a corner, so walls must close the diagonals
    // too.
    EXPECT_EQ(generator.Map().GetTile(4, 4), CellType::wall);
    EXPECT_TRUE(generator.tilemap_Walls->HasTile({4, 4}) && !generator.tilemap_Walls->HasTile({6, 5}));
    // The host's decorations are its own; a client strews none of its own.
    EXPECT_FALSE(generator.Owner()->Find("Decortations Root"));
}

// The host's hero stands on the scene's own place, so a client's starts beside it, clear of the walls.
TEST_F(GenerationTest, AClientInAHandBuiltSceneStartsBesideItsOwnPlace) {
    Generation& generator = Generate("floor_tomb", 1);
    generator.GenerManager->useCustomCP = true;
    const Vec2 place = GameManager::Instance->Player_Mine(0)->Position2D();
    // The custom place is where the hero already stands, so the distance measured below comes from
    // the routine.
    generator.GenerManager->customCharacterPosition = place;
    generator.Start(generator.WaitWhileFloorGenerate(false));
    RunFor(0.1f);
    const Vec2 start = GameManager::Instance->Player_Mine(0)->Position2D();
    EXPECT_GT(Distance(start, place), 0.5f);
    EXPECT_LE(Distance(start, place), 0.91f);
    EXPECT_FALSE(GameManager::ObstacleAroundPosition_Circle(start, 0.3f));
}

// A full room is looked into 31 times, and a 32nd cell is drawn all the same.
TEST_F(GenerationTest, AFullRoomTakesThirtyTwoDrawsToGiveUp) {
    Generation& generator = Generate("floor_catacombs", 1, 2);
    const FloorRoom& room = generator.rooms.back();
    generator.occupieds.Range().ForEach([&](Vec2i cell) { generator.occupieds[cell] = true; });
    Random::Script({4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
                    4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4});
    EXPECT_FALSE(generator.GetEmptySpaceInRoom(room));
    // A cell costs two draws, so 32 cells use 64 of the 65 scripted values. Stopping at 31 cells
    // would leave 3.
    EXPECT_EQ(Random::ScriptedDrawsLeft(), 1);
}

// A tile without a picture still clears its layer's cell, poisons, marks the minimap and is listed.
TEST_F(GenerationTest, ATileWithoutAPictureStillActsAndIsListed) {
    Generation& generator = Generate("floor_catacombs", 1, 2);
    const Vec2i cell = generator.nonWallTiles.front();
    GridController& layers = *generator.gridController;
    const DV_Tile sludge = TilesDatabase::GetTile(2);
    // Something has to lie on the overlay first, or finding the cell bare later would prove
    // nothing.
    layers.tilemap_floorOverlay()->SetTile(cell, sludge.tile);

    DV_Tile bare = sludge;
    bare.tile = nullptr;
    generator.DrawTile(cell.x, cell.y, bare, true, true);
    EXPECT_FALSE(layers.tilemap_floorOverlay()->HasTile(cell));
    EXPECT_TRUE(layers.tilemap_poisonZone()->HasTile(cell));
    EXPECT_TRUE(layers.tilemap_minimapOverlay()->HasTile(cell));
    EXPECT_TRUE(Contains(generator.Map().customTilesList, CustomTile{cell.x, cell.y, 2}));
}

TEST_F(GenerationTest, MonsterLevelsFollowDepthAndTheHandicap) {
    Prefs::SetInt("curDeep", 12);
    // Guild, cap, party, the deep floors' bonus, two for the depth, and the handicap.
    Random::Script({0, 20, 5, 15, 4, 10, 0.25});
    // The values drawn for party, bonus and depth are 5, 15, 4 and 10, while the 6 is not drawn.
    // They add up to 40, and the handicap of 0.25 makes that 10.
    EXPECT_EQ(Generation::GetRandomMobLvl(true), (5 + 15 + 6 + 4 + 10) / 4);
    // Sets prefs such as catacombsEndless, after which no handicap is drawn: six scripted values
    // are enough.
    for (const char* place : {"catacombs", "prison", "waterDung", "ruins"})
        Prefs::SetInt(Format("{0}Endless", place), 1);
    Random::Script({0, 20, -16, 12, 4, 10});
    // Party and bonus make -16 + 12 = -4, and the plain sum with the rest would be 16. The result
    // is 20, so that -4 is not taken off.
    EXPECT_EQ(Generation::GetRandomMobLvl(true), 6 + 4 + 10);
    EXPECT_EQ(Random::ScriptedDrawsLeft(), 0);
}

TEST_F(GenerationTest, AnAddOnAppliesOnlyInItsSeason) {
    Calendar::Set({2026, 6, 1});
    const int summerPatches = Count(Generate("floor_tomb", 1).randomTile);
    Calendar::Set({2027, 1, 2});
    // Same scene and seed, so the one extra patch comes from the date.
    EXPECT_EQ(Count(Generate("floor_tomb", 1).randomTile), summerPatches + 1);
}

// Patches lie over a room's own floor as over the location's.
TEST_F(GenerationTest, PatchesOfGroundCoverARoomsOwnFloorToo) {
    Generation& generator = Generate("floor_ruins", 1);
    const Ref<TileLayer> overlay = generator.gridController->tilemap_floorOverlay();
    const Shared<Tile> carpet = MakeAsset<Tile>();
    std::vector<Vec2i> carpeted, plain;
    generator.Map().Cells().ForEach([&](Vec2i cell) {
        // Lets walls through as well, as long as the block around them holds some floor.
        if (!generator.Map().Holds(BlockAround(cell), CellType::floor)) return;
        // A chequerboard: (3, 5) adds up to 8 and gets the carpet, (3, 4) to 7 and gets the
        // location's own tile.
        if ((cell.x + cell.y) % 2 == 0) {
            generator.tilemap_Floor->SetTile(cell, carpet);
            carpeted.push_back(cell);
        } else {
            generator.tilemap_Floor->SetTile(cell, generator.floorTile);
            plain.push_back(cell);
        }
    });
    // all_of is true for an empty list, so there have to be cells to check.
    ASSERT_FALSE(carpeted.empty());
    overlay->Clear();
    // With a chance of 2 and no noise the patch is expected on each cell, so a gap would point to
    // the ground beneath.
    generator.randomTile = {{.tile = generator.randomTile.at(0).tile, .chance = 2, .noise = 0}};
    generator.BuildDecorations(true);
    EXPECT_TRUE(std::ranges::all_of(carpeted, [&](Vec2i cell) { return overlay->HasTile(cell); }));
    EXPECT_TRUE(std::ranges::all_of(plain, [&](Vec2i cell) { return overlay->HasTile(cell); }));
}

// Decorations are strewn over every floor cell that the draws choose, whatever overlay lies on it.
TEST_F(GenerationTest, DecorationsAreStrewnOverPitsAndPoolsToo) {
    AddContent("template strewn_leaf: {SpriteRenderer: {}}");
    Generation& generator = Generate("floor_prison", 1);
    const Ref<TileLayer> pits = generator.gridController->tilemap_movementObstacles();
    const Ref<TileLayer> pools = generator.gridController->tilemap_waterLayer();
    const Shared<Tile> depth = MakeAsset<Tile>();
    generator.floor->Cells().ForEach([&](Vec2i cell) {
        if (!generator.floor->IsFloor(cell)) return;
        // Pits go to columns such as x 6 and pools to x 7, while x 8 gets neither.
        if (cell.x % 3 == 0) pits->SetTile(cell, depth);
        if (cell.x % 3 == 1) pools->SetTile(cell, depth);
    });
    // Clearing comes before the new lists, so that what the load strewed is gone when the leaves
    // are laid.
    generator.ClearDecorations();
    generator.decorations = {Content::Template("strewn_leaf")};
    generator.decorOnWalls = {};
    generator.BuildDecorations(true);
    RunFrames(1);
    int onPits = 0;
    int onPools = 0;
    // The root is looked up by its exact name, so the spelling here has to match the generator's.
    for (const Ref<SceneObject>& each : generator.Owner()->Find("Decortations Root")->Children()) {
        if (!each->Name().starts_with("strewn_leaf")) continue;
        const Vec2i cell = RoundToCell(each->Position2D());
        onPits += pits->HasTile(cell);
        onPools += pools->HasTile(cell);
    }
    EXPECT_GT(onPits, 0);
    EXPECT_GT(onPools, 0);
}

TEST_F(GenerationTest, MinersDigALairOverAndOver) {
    AddContent(R"(
scene lair:
  base: location
  children: {GameManager: {children: {Lair: {GenerationManager: {mapType: _LAIR, offset: 2}, GenerateLair: {}}}}})");
    Generation& generator = Generate("lair", 1);
    // Holds asks for at least one such cell, so this turns false when the last wall is gone.
    const auto isWalled = [&] { return generator.Map().Holds(generator.Map().Cells(), CellType::wall); };
    ASSERT_TRUE(RunUntil(isWalled));
    EXPECT_TRUE(generator.Map().Holds(generator.Map().Cells(), CellType::floor));
    EXPECT_TRUE(RunUntil([&] { return !isWalled(); }, 1.1f));
}

TEST_F(GenerationTest, DressingTakesTheLookOfTheLastDungeon) {
    AddContent(R"(
template sign:
  SpriteRenderer: {}
  SpriteForLocation: {sprites_Prison: [prison_wall_1], sprites_Crypt: [crypt_wall_1]})");
    Prefs::SetString("loc", "_shop");
    // floor_prisonBoss is not the plain name of the prison, yet it must lead to sprites_Prison.
    for (const auto& [previous, sprite] : {std::pair("floor_prisonBoss", "prison_wall_1"), {"", "crypt_wall_1"}}) {
        Prefs::SetString("prevLocation", previous);
        const Ref<SpriteRenderer> sign = Spawn<SpriteRenderer>("sign");
        RunFrames();
        EXPECT_EQ(sign->sprite->AssetName(), sprite);
    }
}

TEST_F(GenerationTest, APickerKeepsOnlyAVariantThatTheDepthAllows) {
    // The three lists in objects stand in the order of the three children, so the one holding 0 is
    // Plain's.
    AddContent(R"(
template picker:
  RandomChest: {autoInitOnAwake: true, objectInChilds: true, defValue: -5, objects: [[1], [0], [3]]}
  children: {Fine: {}, Plain: {active: false}, Rich: {}})");
    const Ref<SceneObject> picker = Spawn("picker");
    RunFrames();
    ASSERT_EQ(picker->ChildCount(), 1);
    // Plain is written as inactive, so the picker must also switch on what it keeps.
    EXPECT_TRUE(picker->Find("Plain")->ActiveSelf());
}

TEST_F(GenerationTest, PiecesOfASurfaceChooseTheirEdges) {
    AddContent(R"(
template piece:
  SpriteRenderer: {}
  SpriteOverride: {defaults: [pool_1], TopLeftSprites: [pool_corner], DownSprites: [pool_bank], SingleSprites: [pool_2]})");
    LoadScene("test_arena");
    std::map<Vec2i, Ref<SpriteRenderer>> pieces;
    // Nine pieces from (4, 4) to (6, 6); the one added next at (9, 9) touches none of them.
    BlockAround({5, 5}).ForEach([&](Vec2i cell) { pieces[cell] = Spawn<SpriteRenderer>("piece", cell.ToVec2()); });
    pieces[{9, 9}] = Spawn<SpriteRenderer>("piece", {9, 9});
    RunFor(1.2f);
    // The middle has neighbours all round and takes the default. With y growing upwards, (4, 6) is
    // the left end of the top row and (5, 4) the middle of the bottom row, while (9, 9) stands
    // alone.
    for (const auto& [cell, sprite] :
         {std::pair(Vec2i{5, 5}, "pool_1"), {{4, 6}, "pool_corner"}, {{5, 4}, "pool_bank"}, {{9, 9}, "pool_2"}}) {
        EXPECT_EQ(pieces[cell]->sprite->AssetName(), sprite);
    }
}

// Pieces choose in the order in which they were placed, whatever their places.
TEST_F(GenerationTest, PiecesOfASurfaceChooseInTheOrderTheyWerePlaced) {
    AddContent(R"(
template lone_piece:
  SpriteRenderer: {}
  SpriteOverride: {SingleSprites: [pool_1, pool_2]})");
    LoadScene("test_arena");
    // Placed first, though its cell lies beyond the other's, so the order of placing and the order
    // of cells disagree.
    const Ref<SpriteRenderer> later = Spawn<SpriteRenderer>("lone_piece", {9, 9});
    const Ref<SpriteRenderer> earlier = Spawn<SpriteRenderer>("lone_piece", {2, 2});
    RunFor(0.5f);
    // The pieces choose between 0.5 and 1.2 seconds after the spawn, so the script goes in shortly
    // before. The first one placed draws 0 and takes pool_1, the second draws 1 and takes pool_2.
    Random::Script({0, 1});
    RunFor(0.7f);
    EXPECT_EQ(later->sprite->AssetName(), "pool_1");
    EXPECT_EQ(earlier->sprite->AssetName(), "pool_2");
}

}  // namespace

}  // namespace gloam
