/*
 * Holds what the floor generators share: the size of the grid, the mask of occupied cells, the
 * record of placed objects, and the way back from a layout that failed. Init comes first, as it
 * finds GenerManager and notes the authored exit room that later resets return to.
 * RestartGeneration has DiscardFloor clear the tiles, objects and lists, and then runs the
 * generator again; after too many tries it loads the scene anew instead.
 */
#include "game/generation/generation.h"

#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/generation/generation_manager.h"
#include "game/generation/grid_controller.h"
#include "game/generation/palace_room.h"
#include "game/generation/world_grid.h"
#include "game/player/player_controller.h"
#include "game/world_objects/container.h"
#include "game/world_objects/uo_stairs.h"
#include "platform/replication/net_entity.h"
#include "platform/tiles/tile_collider.h"
#include "platform/tiles/tile_layer.h"

namespace gloam {
namespace {

constexpr float kShadowDelay = 0.05f;
constexpr int kMostRestarts = 10;

bool IsCompanionOfAHero(const SceneObject& creature) {
    return std::ranges::any_of(GameManager::Instance->playerList, [&](const Ref<Character>& hero) {
        // Empty places in playerList and heroes without a PlayerController are passed over.
        const Ref<PlayerController> control = hero ? hero->Player() : nullptr;
        return control && (Contains(control->Pets, &creature) || Contains(control->SpawnedMobs, &creature));
    });
}

// Only its owner can take an entity from every peer. Destroying another peer's here would only hide it from this one,
// while it goes on there.
bool IsAnotherPeers(const SceneObject& object) {
    // An object without a NetEntity, or with one that is not attached, counts as this peer's own
    // and may be destroyed here.
    const Ref<NetEntity> entity = object.GetComponentInParent<NetEntity>();
    return entity && entity->IsAttached() && !entity->IsOwner();
}

// Last found first. The heroes' companions came with them and stay with them.
void DestroyMonstersContainersAndStairs() {
    const std::vector<Ref<Mob>> monsters = Scene::FindComponents<Mob>();
    for (auto monster = monsters.rbegin(); monster != monsters.rend(); ++monster) {
        // The reference is tested when its turn comes, since an earlier DestroyNow may have
        // emptied it.
        if (*monster && !IsCompanionOfAHero(*(*monster)->Owner()) && !IsAnotherPeers(*(*monster)->Owner()))
            DestroyNow((*monster)->Owner());
    }
    const std::vector<Ref<Container>> containers = Scene::FindComponents<Container>();
    for (auto container = containers.rbegin(); container != containers.rend(); ++container) {
        if (*container && !IsAnotherPeers(*(*container)->Owner())) DestroyNow((*container)->Owner());
    }
    if (const Ref<UO_Stairs> stairs = Scene::FindComponent<UO_Stairs>()) DestroyNow(stairs->Owner());
}

}  // namespace

REFLECT(Generation, Component) {
    FIELDS(characters, sizeX, sizeY, enableStoryRooms, storyModRooms, AllManualRooms, SecretRooms, allManualRoomsUnique,
           changeOfManualRoom, roomLegend, allWallsDestroyable, storeDestrData, customExitRoomIndex);
    FIELDS(tilemap_Floor, tilemap_Walls, tilemap_Minimap, gridController, wallsTile, floorTile, wallsMinimap,
           floorMinimap, bgMinimap, generateFloorUnderWalls, generateBackground, compositeCollider, shadowsContainer,
           shadowsContainer2, shadowPrefab, destrWallPrefab, shadowPrefabVariations, ResacnPathOnStart);
    FIELDS(monstersLevelLists, GenerateOnAnyFloor, randomMob, chanceOfEnemy, MonsterHeroes, MonsterHeroes_OnWall,
           trapsObjects1, trapsObjects2, trapsOnWalls, trapsOnWalls_x3);
    FIELDS(stairs, doors, Gates, Altars, AltarsOnWall, minAltarOnWallFloor, destrObjects1, destrObjects2, destrObjects3,
           destrObjectsOnWall_1, destrObjectsOnWall_2, destrObjectsOnWall_3, destrObjectRandomRotation90, destrCorners,
           decorations, decorOnWalls, UsableObjectsOnWalls, ChanceOfUsableObjectsOnWalls, randomTile);
    METHODS(UpdateSoftShadows, DestroyTile, BuildDecorations_Editor, ClearDecorations);
}

void Generation::Init() {
    Instance = this;
    GenerManager = GetComponent<GenerationManager>();
    for (LevelLists& list : monstersLevelLists) std::erase(list.mobsList, nullptr);
    // Noted only once: the index can change with a layout, and a second Init must not take the
    // changed value for the authored one.
    if (!authoredExitRoom_) authoredExitRoom_ = customExitRoomIndex;
}

int Generation::CurrentDeep() {
    // Read once and then kept, so a later change of the stored depth is not seen by this object.
    // Without a stored value the depth is 1.
    if (!depth_) depth_ = FileBasedPrefs::GetInt("curDeep", 1);
    return *depth_;
}

// The sizes, the mask and the world grid have to agree, so a generator sets its size through here,
// before it lays any cell. Marks in the former mask are lost.
void Generation::Resize(Vec2i size) {
    sizeX = size.x;
    sizeY = size.y;
    occupieds = CellMask({{0, 0}, size});
    WorldGrid::OfScene()->InitGrid(sizeX, sizeY);
}

void Generation::Finish() {
    // Set at once, so WasGenerated is already true while the shadows are still to come.
    GenerManager->WasGenerated = true;
    After(kShadowDelay, [this] { UpdateSoftShadows(); });
}

// A caller has to return straight after this, as GeneratePalace::Generate does: the rooms and the
// map it worked on are gone by then.
void Generation::RestartGeneration() {
    restarted = true;
    // Ten restarts build again in place; the eleventh call loads the scene.
    if (++restarts_ > kMostRestarts) {
        Log::Warning("No usable floor in {0} attempts; loading the scene again", restarts_);
        return Scene::Load(Scene::Name());
    }
    DiscardFloor();
    GenerManager->GenerateFunction();
}

// What goes is destroyed at once, since the next floor is built within this frame and must not meet it.
void Generation::DiscardFloor() {
    for (const Ref<TileLayer>& layer : {tilemap_Floor, tilemap_Walls, tilemap_Minimap}) layer->Clear();
    gridController->ClearLayers();
    // Both lists are copied before anything is destroyed, so the loop does not walk a list of
    // children that shrinks under it.
    for (const Objects& objects : {std::exchange(placed_, {}), Owner()->Children()}) {
        for (const Ref<SceneObject>& object : objects) DestroyNow(object);
    }
    GameManager& scene = *GameManager::Instance;
    // The list is emptied in full, but monsters of another peer are left standing for their owner
    // to destroy.
    for (const Ref<SceneObject>& monster : std::exchange(scene.mobsGo, {})) {
        if (monster && !IsAnotherPeers(*monster)) DestroyNow(monster);
    }
    DestroyMonstersContainersAndStairs();
    scene.mobsAI.clear();
    scene.mobsGoAlt.clear();
    scene.mobsCount = 0;

    ForgetLayout();
    floor.reset();
    WasGetBoolMap = false;
}

void Generation::ForgetLayout() {
    rooms.clear();
    secretRoomsArray.clear();
    corridors_.clear();
    joinedRooms_.clear();
    randomMobsTempList_.clear();
    floorMobsTempList_.clear();
    // The same range with its marks gone; the size holds until the next Resize.
    occupieds = CellMask(occupieds.Range());
    // The finish room of a discarded layout is not in the next one.
    customExitRoomIndex = authoredExitRoom_.value_or(-1);
}

Ref<SceneObject> Generation::PlaceLocal(Ref<SceneObject> source, Vec2 position, float angle) {
    // Created without a parent, so DiscardFloor would not find it among the children of Owner();
    // the entry in placed_ is what gets it removed.
    return placed_.emplace_back(Instantiate(source, position, angle));
}

void Generation::Occupy(Vec2i cell) {
    // Cells off the grid are ignored, so a caller may mark around an object at the edge without a
    // test of its own.
    if (occupieds.Range().Contains(cell)) occupieds[cell] = true;
}

// Checks that each character marked in a hand-made room has a meaning, and throws at the first
// that has none. The templates come from the manual, secret and story lists.
void Generation::Validate() const {
    std::vector<Ref<PalaceRoom>> sources;
    for (const auto& list : {AllManualRooms, SecretRooms}) {
        for (const ManualRoomChances& entry : list) sources.push_back(entry.ManualRoom);
    }
    for (const StoryModeRooms& story : storyModRooms)
        sources.insert(sources.end(), {story.startRoom_firstVisit, story.finishRoom_firstVisit});
    // A story may leave its start or finish room unset, and such entries must go before the loop
    // reads their plans.
    std::erase(sources, nullptr);
    for (const Ref<PalaceRoom>& source : sources) {
        for (const RoomPlan::Mark& mark : source->plan.marks) {
            // Either legend is enough: the room's own or the one shared by the floor.
            if (source->legend.contains(mark.character) || roomLegend.contains(mark.character)) continue;
            throw DataError(Format("roomLegend lacks the '{0}' of {1}", mark.character, source->Owner()->Name()));
        }
    }
}

}  // namespace gloam
