// The generator of the current floor: a location's lists, the floor's cells and rooms, and the steps that all kinds of
// floor share. Subclasses put those steps in order. A hand-built scene has a plain one, for its heroes and shadows.
// See docs/generation.md.
#pragma once

#include <deque>
#include <stdexcept>

#include "game/generation/floor.h"
#include "game/generation/floor_room.h"
#include "game/generation/generation_records.h"

namespace gloam {

class Character;
class DV_Tile_Asset;
class GenerationManager;
class GridController;
class Mob;
class MobFloorPoint;
class RandomMob;
class TileCollider;
class TileLayer;
struct DV_Tile;

class Generation : public Component {
public:
    using direction = RoomSide;
    using Room = FloorRoom;
    using RoomSecret = SecretRoom;
    using Objects = std::vector<Ref<SceneObject>>;
    using Sprites = std::vector<Ref<SpriteRenderer>>;

    static inline Ref<Generation> Instance;

    Templates characters;  // The heroes, by class.

    // Rooms
    bool enableStoryRooms = false;
    std::vector<StoryModeRooms> storyModRooms;  // By floor.
    std::vector<ManualRoomChances> AllManualRooms, SecretRooms;
    bool allManualRoomsUnique = true;
    float changeOfManualRoom = 0.1f;
    RoomLegend roomLegend;  // How this location furnishes hand-made rooms.
    bool allWallsDestroyable = false;
    bool storeDestrData = false;  // Walls remember what stands and hangs on them.

    // Tiles and shadows
    Ref<TileLayer> tilemap_Floor, tilemap_Walls, tilemap_Minimap;
    Ref<GridController> gridController;
    Shared<Tile> wallsTile, floorTile, wallsMinimap, floorMinimap, bgMinimap;
    bool generateFloorUnderWalls = false;
    bool generateBackground = false;
    Ref<TileCollider> compositeCollider;
    Ref<SceneObject> shadowsContainer, shadowsContainer2;
    Ref<SceneObject> shadowPrefab, destrWallPrefab;  // One stands on every wall cell that faces floor.
    std::vector<WeightedRandom_Template> shadowPrefabVariations;
    bool ResacnPathOnStart = true;

    // Monsters and traps
    std::vector<LevelLists> monstersLevelLists;  // By depth; the last serves every deeper floor.
    LevelLists GenerateOnAnyFloor;
    Ref<SceneObject> randomMob;
    float chanceOfEnemy = 0.4f;
    Templates MonsterHeroes, MonsterHeroes_OnWall;
    Templates trapsObjects1, trapsObjects2, trapsOnWalls, trapsOnWalls_x3;

    // Furniture. The numbers are tiers of worth.
    Ref<SceneObject> stairs;
    Templates doors, Gates, Altars, AltarsOnWall;
    int minAltarOnWallFloor = 1;
    Templates destrObjects1, destrObjects2, destrObjects3;
    Templates destrObjectsOnWall_1, destrObjectsOnWall_2, destrObjectsOnWall_3;
    Templates destrObjectRandomRotation90, destrCorners;
    Templates decorations, decorOnWalls, UsableObjectsOnWalls;
    float ChanceOfUsableObjectsOnWalls = 0.2f;
    std::vector<RandomGenTile> randomTile;

    // The floor
    Ref<GenerationManager> GenerManager;
    std::optional<Floor> floor;
    // The floor that Resize made. A step that runs before it breaks the order of the steps.
    Floor& Map() {
        if (!floor) throw std::logic_error("The floor is read before it has a size.");
        return *floor;
    }
    const Floor& Map() const {
        if (!floor) throw std::logic_error("The floor is read before it has a size.");
        return *floor;
    }
    int sizeX = 0, sizeY = 0;
    std::deque<Room> rooms;  // The heroes start in the first.
    std::deque<RoomSecret> secretRoomsArray;
    CellMask occupieds;
    std::vector<Vec2i> availableTiles;  // Floor and hidden cells,
    std::vector<Vec2i> nonWallTiles;    // and those of them that touch no wall.
    int customExitRoomIndex = -1;
    int stairsRoomIndex = -1;
    Ref<SceneObject> stairsOnThisFloor;
    Vec2 charPos;
    bool CharacterHasMoved = false;
    bool restarted = false;
    bool WasGetBoolMap = false;  // The cells are given, so the layout only sizes the grids.
    bool wasUpdateSoftShadows = false;

    // The course of a build (generation.cpp)
    void Init();
    int CurrentDeep();
    // Sets the size of the floor, and of the grids that go with it.
    void Resize(Vec2i size);
    // Tells the game that the floor exists, and has its shadows and paths made shortly.
    void Finish();
    // Builds anew from a clean state. The caller must do nothing more to the floor.
    void RestartGeneration();

    // Heroes (generation_heroes.cpp)
    // Brings every local player's hero here, creating those that do not exist yet.
    void CreateCharacter(Vec2 position);
    void CreateCharacter(Vec2 position, int index, bool useRandomOffset);

    // Co-op (generation_coop.cpp)
    // True on a client, which then waits for the host instead of building.
    bool AwaitHostIfClient(bool waitFloor);
    // Both throw DataError for what cannot be a floor, and then change nothing.
    void SetFloorFromServer(int width, int height, std::span<const Vec2> positions);
    void SetFloorFromServer(ByteSpan bytes);
    Routine WaitWhileFloorGenerate(bool waitFloor);
    Routine WaitWhileHostLoad();

    // Rooms and corridors (generation_layout.cpp, generation_corridors.cpp)
    void GenerateWalls();
    void FinilizeFloor();
    // The first room at or beside the cell; may be null.
    const Room* TileFromRoom(int x, int y) const;
    static direction GetDirectionToRoom(const Room& a, const Room& b);

    // Painting (generation_painting.cpp)
    void BuildFloor(const Floor& cells, bool destroyOld);
    void CreateTile(int x, int y, c::TileTypes type);
    void ClearTile(int x, int y);
    void DrawTile(int x, int y, const DV_Tile& tile, bool useEffect, bool addToCustomTilesList);
    std::vector<direction> GetNeighbourFloor(int x, int y) const;
    Ref<SceneObject> GetShadowPrefab(int x, int y, bool useRandomShadow, float& rotation) const;
    void AddShadowsData(int x, int y, Ref<SceneObject> object);
    // Makes the shadow casters from the walls' outline, and scans the paths.
    void UpdateSoftShadows();
    void StartDelayUpdateSoftShadows();

    // Secret rooms and breaking walls (generation_secrets.cpp, generation_breaking.cpp)
    bool HasSecretRoom() const { return !secretRoomsArray.empty(); }
    std::deque<RoomSecret>& SecretRoomsOnFloor() { return secretRoomsArray; }
    bool CheckNearestHidden(int x, int y) const;
    void ShowSecretRoom(int roomIndex, bool shakeCamera);
    void ShowSecretRoom(const Sprites& overlayTiles, bool shakeCamera);
    // Opens a wall cell and any secret behind it. The caller removes the object that stands on the cell.
    void DestroyTile(int x, int y);
    void DestroyTileFunction(int x, int y, bool& secretRoom);
    // Destroys what hangs on the wall cell.
    void DestroyTile_Shadow(int x, int y);
    // From now on walls remember what stands and hangs on them, beginning with nothing.
    void KeepWallData();
    bool HasObjectsOnWallCache() const { return objectsOnWallCache_ && !objectsOnWallCache_->empty(); }
    // Null when nothing hangs there.
    const Objects* GetObjectsOnWallCache(Vec2i cell) const;
    void TryAddObjectToPosCache(Vec2 pos, Ref<SceneObject> go);
    Ref<SceneObject> GetDestroyableWallsCache(Vec2i cell) const;
    void RemoveDestroyableWallsCache(Vec2i cell) { destroyableWallsCache_.erase(cell); }

    // Roles of rooms (generation_roles.cpp). Both are false when they had to restart the generation.
    bool BuildOtherForRooms();
    bool BuildOtherForRoomsBase();
    // False when the layout has no room for the stairs; it has been given up then.
    bool ChooseStairsRoom();

    // Creatures and traps (generation_creatures.cpp, generation_monster_level.cpp)
    void BuildCreatures(Room& room, bool character, bool stairsRoom);
    void CreateMiniboss(const Room& room);
    void SpawnMobOnPosiiton(Vec2 position, int lvl_mod);
    // The level of any new monster; at least 1.
    static int GetRandomMobLvl(bool isEnemy);

    // Floors without rooms (generation_free_cells.cpp). False means that the generation was restarted.
    bool RandomGen();
    bool Gen2(bool character);
    void RandomEnemies();
    void RandomTraps();
    void RandomEnvironment();

    // Furniture (generation_furniture.cpp, generation_top_up.cpp)
    // Returns the copy of a hand-made room's template; empty for a plain room.
    Ref<SceneObject> BuildEnvironment(Room& room);
    // Without an index any entry is used. With `onWallObject` it falls with the wall behind it.
    Ref<SceneObject> CreateOnWall(const Templates& array, Vec2 position, float rotation, bool onWallObject,
                                  int arrayIndex = -1);
    std::optional<Vec2i> GetEmptySpaceInRoom(const Room& room) const;
    // Whether a corner piece fits, `inward` being the diagonal step into the room. If so its cells are taken.
    bool CheckCorner(Vec2i cell, Vec2i inward, bool additionalCheck);
    void ReBuildRoomsContent();

    // Along the walls (generation_walls.cpp)
    // The middle of a wall. What stands there is drawn with the wall towards its +y.
    struct WallSpot {
        Vec2 position;
        float angle = 0;
    };
    std::optional<WallSpot> GetGoodWall(const Room& room) const;
    void BuildAltars(const Room& room);
    void CreateDoors(const Room& room);
    // The chest goes into the door across from `dir`.
    void CreateChestFromWall(const Room& room, direction dir);
    void CreateChestFromWall(int x, int y, Ref<SceneObject> chest, direction dir);

    // Decorations (generation_decorations.cpp)
    void BuildDecorations(bool decorsOnly);
    // For a floor layer painted by hand.
    void BuildDecorations_Editor(float chance);
    void ClearDecorations();

    void Validate() const override;

protected:
    struct Corner {
        Vec2i inward;
        float angle;
    };
    static constexpr Corner kCorners[] = {{{1, 1}, 90}, {{-1, 1}, -180}, {{1, -1}, 0}, {{-1, -1}, -90}};

    // A copy on this peer only, which goes with the floor if that is discarded.
    Ref<SceneObject> PlaceLocal(Ref<SceneObject> source, Vec2 position, float angle = 0);
    void Occupy(Vec2i cell);
    bool IsFreeFloor(Vec2i cell) const { return floor && floor->IsFloor(cell) && !occupieds.At(cell); }
    // Sends the floor to the clients and waits for their heroes to arrive in the first room. A player whose hero
    // does not exist yet holds it up for one step only where `waitForLate`.
    Routine GatherParty(bool waitForLate);
    void CreateCorridor(Room& a, const Room& b);
    void GenerateCorridors();

private:
    class CorridorWalker;
    enum class Walk { arrived, stuck, abandoned, tooLong };
    enum class Rotated { no, randomly };

    void DiscardFloor();
    void ForgetLayout();

    void MoveHero(Character& hero, Vec2 position, bool useRandomOffset);
    void CreateHero(Vec2 position, int index, bool useRandomOffset);
    void TakeFloorFromServer(Floor received);
    Routine PaintFloorOnArrival();

    void SizeForRooms();
    bool TryLayout(bool withManualRooms);
    bool GenerateRoom();
    Vec2i DrawRoomCorner() const;
    const StoryModeRooms* StoryRooms() const;
    bool PlaceStoryRoom(Ref<PalaceRoom> source, Vec2i corner);
    bool PlaceManualRoom(Vec2i corner);
    bool PlacePlainRoom(Vec2i corner);
    bool HasSpaceFor(const Room& room, int margin) const;
    void BuildManualRoom(Ref<PalaceRoom> source, Vec2i corner);
    void UseUp(std::vector<ManualRoomChances>& list, Ref<PalaceRoom> source, bool oncePerFloor) const;
    void CheckDeadEnds();

    bool JoinRooms();
    bool GenerateCorridorsCoroutine();
    Walk BuildCorridorFunction(int from, int to, direction side);
    Walk BuildSecretCorridorTo(RoomSecret& secret, const Room& target, direction side);
    int GetNearest(const Room& room, direction& side) const;
    bool IsConnected() const;

    void PlaceWallObject(Vec2i cell, c::TileTypes type);
    Routine DelayUpdateSoftShadows();

    bool TryAddSecretRoom();  // False when the layout must be made anew.
    bool CreateSecretRoom();
    Walk BuildSecretCorridor(RoomSecret& secret);
    void BuildSecretRoom(RoomSecret& secret);
    void CoverSecretRoom(const RoomSecret& secret, const DV_Tile& overlay);
    void RevealBrokenInto(int index);
    void OpenCell(Vec2i cell, std::vector<Vec2i>& opened);
    void FaceWithWall(Vec2i cell);
    Routine ShowRoomCoroutine(Sprites sprites);

    int FindStairsRoom() const;
    Room* LargestFreeRoom(const Room* except = nullptr);
    void PlaceMinibosses();
    void PlaceAltars();
    std::optional<WallSpot> FindWallSpot(int tries) const;
    void PlaceGate();
    void PlaceWallTraps();
    void ResolvePlaceholders();

    void PlaceHeroesOrStairs(Room& room, bool stairsRoom);
    void PlaceStairs(Vec2i cell);
    void PlaceRoomTrap(Room& room, Vec2i cell);
    bool RollsMonster(int placedInRoom);
    bool PlaceMinibossAtWall(const Room& room);
    const Templates& MonstersOfThisDepth();
    // These two leave the monster to be woken. They are empty when there is none, or a placeholder took the cell.
    Ref<Mob> CreateMonster(const Templates& pool, Vec2 position, Rotated rotated);
    Ref<Mob> CreateFloorMonster(Vec2i cell, bool allowStrangers);
    static int LimitOnFirstFloor(int level);
    static void Wake(Mob& monster, int level);
    bool IsFarFromHeroes(Vec2i cell) const;
    void AdoptIfOffline(Ref<SceneObject> object) const;
    Ref<SceneObject> PlaceCaveTrap(Vec2i cell);

    std::optional<float> FacingAt(Vec2i cell) const;
    void PlaceContainer(Vec2i cell, int tier, bool fallsWithWall);
    void ScatterContainers(Room& room);
    void SettleHiddenZone(const Room& room, PalaceRoom& copy);
    void EnlistInhabitants(const Room& room, PalaceRoom& copy);
    void ClaimAndCover(const Room& room);
    float PatchNoise(Vec2i cell, int shift);
    Shared<DV_Tile_Asset> PickOverlay(const PalaceRoom& source) const;
    void DrawOverlayPatch(const Room& room, Vec2i cell, const DV_Tile& overlay);
    void DrawCustomOverlay(const Room& room);
    void AddCornerPieces(const Room& room);
    void AddContainers(Room& room);
    void AddMonsters(Room& room, bool stairsRoom);

    std::optional<WallSpot> FindWall(const Room& room, Vec2 centre) const;
    void PlaceDoor(Vec2i cell, direction side);
    void OccupyBlock(Vec2i centre);

    Ref<SceneObject> DecorationRoot() const;
    Ref<SceneObject> Decorate(Vec2i cell, bool decorsOnly);
    Ref<SceneObject> LayDecoration(Vec2i cell);
    void PaintPatches(Vec2i cell);
    void ConfigureSurface();

    std::optional<int> authoredExitRoom_;
    std::optional<int> depth_;
    int restarts_ = 0;
    bool storyRoomsDropped_ = false;
    std::vector<ManualRoomChances> manualRoomsLeft_, secretRoomsLeft_;
    std::vector<std::pair<int, int>> joinedRooms_;
    std::vector<std::vector<Vec2i>> corridors_;
    Objects placed_;
    std::vector<Ref<RandomMob>> randomMobsTempList_;
    std::vector<Ref<MobFloorPoint>> floorMobsTempList_;
    std::optional<std::map<Vec2i, Objects>> objectsOnWallCache_;
    std::map<Vec2i, Ref<SceneObject>> destroyableWallsCache_;
    std::map<Vec2i, Ref<SceneObject>> facedWalls_;  // Every cell that was given a wall object.
    RoutineHandle shadowUpdate_;
};

}  // namespace gloam
