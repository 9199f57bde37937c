// From a snapshot back to the scene.
#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/base/mercenary_controller.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/generation/generation.h"
#include "game/generation/generation_manager.h"
#include "game/generation/palace_room.h"
#include "game/generation/tiles_database.h"
#include "game/items/inventory_manager.h"
#include "game/items/item_drop.h"
#include "game/items/so_item_usable.h"
#include "game/player/player_controller.h"
#include "game/player/player_input_manager.h"
#include "game/saving/dungeon_saving.h"
#include "game/saving/saving_object.h"
#include "game/world_objects/altar.h"
#include "game/world_objects/spawner.h"
#include "game/world_objects/uo_torch.h"
#include "platform/common/text.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;
using c::TileTypes;

// No floor comes near these; a record beyond them is damaged.
constexpr int kLongestSide = 512;
// Also caps the size of a restored stack and the restored number of mobs.
constexpr int kMostRecords = 20'000;
constexpr int kHighestLevel = 10'000;
// Upper bound for the value of a restored heap and for a creature's health.
constexpr int kHighestValue = 1'000'000;

// Thrown from CheckSnapshot, the error makes LoadFloor return false. Thrown while a single record
// is being restored, it is logged by Try and the next record follows.
void Require(bool sound, std::string_view what) {
    if (!sound) throw DataError(Format("{0} makes no sense", what));
}

bool IsOnTheMap(Vec2 position) {
    // The square is centred on the origin with sides of 2 * 512 = 1024, so it covers a floor of
    // the greatest length in whichever direction it extends.
    return Rect::FromCenter({}, Vec2(2, 2) * kLongestSide).Contains(position);
}

template <class E>
bool IsMember(int value) {
    // Stored enums are plain integers. They are compared with the real members before other code
    // casts them and relies on the result.
    return Contains(EnumValues<E>(), static_cast<E>(value));
}

// Applies to generated floors alone, since a static location is saved without cells. Everything
// RebuildFloor later writes into the grid by index has to lie inside the recorded size.
void CheckCells(const Dung& record) {
    const CellRange grid{{0, 0}, record.floorSize};
    const auto inside = [&](const std::vector<Vec2i>& cells) {
        return std::ranges::all_of(cells, [&](Vec2i cell) { return grid.Contains(cell); });
    };
    // RebuildFloor sizes the map from these two numbers, so they are bounded before anything is
    // built.
    Require(record.floorSize.x <= kLongestSide && record.floorSize.y <= kLongestSide, "the floor's size");
    Require(!record.floor.empty() && inside(record.floor), "the list of floor cells");
    const auto isFloor = [&](Vec2i cell) { return Contains(record.floor, cell); };
    // One floor cell in the block around the hero's rounded position is enough, so a hero pressed
    // against a wall still passes.
    Require(AnyCell(BlockAround(RoundToCell(record.position)), isFloor), "the hero's place");
    for (const DungSecretZone& zone : record.hiddenZones) {
        Require(inside(zone.tiles_secret) && inside(zone.tiles_destr) && IsOnTheMap(zone.rootPos), "a secret room");
    }
    for (const DungTile& tile : record.customTilesList) Require(IsOnTheMap(Vec2(tile.x, tile.y)), "a painted tile");
}

// Runs before LoadFloor changes the manager or the generator, so a refused snapshot leaves both as
// they were. Places of single objects are not checked here but on restoring, where a bad one costs
// just that object.
void CheckSnapshot(const DungeonSaving& snapshot) {
    const Dung& record = snapshot.dung;
    Require(IsMember<Locations>(record.location) && IsMember<c::MapTypes>(record.locationGen), "the location");
    Require(IsOnTheMap(record.position) && IsOnTheMap(record.second.position), "a hero's place");
    Require(snapshot.DO.size() + snapshot.DO_mob.size() + record.hiddenZones.size() <= kMostRecords,
            "the number of objects");
    // A floor's snapshot must not be read in a boss arena, nor an arena's on a floor.
    Require(record.staticLocation == GameManager::Instance->BossArena, "the kind of snapshot");
    if (!record.staticLocation) CheckCells(record);
}

// Undoes the numbering of RecordSecretRoom. 3 means SecretRooms[2]; -1 means AllManualRooms[0] and
// -4 means AllManualRooms[3]. Adding one before the sign is turned also keeps the lowest int from
// overflowing. A number past the end of its list gives null.
Ref<PalaceRoom> TemplateOf(const Generation& generator, const DungSecretZone& zone) {
    const auto& list = zone.manualRoomIndex > 0 ? generator.SecretRooms : generator.AllManualRooms;
    const int index = zone.manualRoomIndex > 0 ? zone.manualRoomIndex - 1 : -(zone.manualRoomIndex + 1);
    return HasIndex(list, index) ? list[index].ManualRoom : nullptr;
}

// A cell that was open when the floor was saved stays open, though the room is still unfound: a wall of its corridor
// broken without breaking through, or a niche cut into it.
SecretRoom& RestoreSecretCells(Generation& generator, const DungSecretZone& zone) {
    Floor& cells = generator.Map();
    const auto close = [&](Vec2i cell, TileTypes type) {
        if (!cells.IsFloor(cell)) cells.SetTile(cell, type);
    };
    CellRange bounds;
    // The room's own cells alone shape its box; the corridor is left out of it.
    for (const Vec2i cell : zone.tiles_secret) bounds = bounds.Including(cell);
    SecretRoom& room =
        generator.secretRoomsArray.emplace_back(bounds.min.x, bounds.Width(), bounds.min.y, bounds.Height());
    room.secretTiles = zone.tiles_secret;
    room.secretTilesCorridor = zone.tiles_destr;
    // The room's cells come before the corridor's, so a closed cell that is in both lists ends up
    // with the type chosen for the corridor.
    for (const Vec2i cell : zone.tiles_secret) close(cell, TileTypes::hidden);
    for (const Vec2i cell : zone.tiles_destr) {
        // A corridor cell next to open floor becomes the breakable wall through which the room can
        // be found. One further in is hidden and is counted among the room's secret cells.
        const bool touchesFloor = cells.Holds(BlockAround(cell), TileTypes::floor);
        close(cell, touchesFloor ? TileTypes::destr : TileTypes::hidden);
        // A snapshot taken after an earlier load already has such a cell in both lists. Without
        // the test it would be added again on each load.
        if (!touchesFloor && !Contains(room.secretTiles, cell)) room.secretTiles.push_back(cell);
    }
    return room;
}

void RestoreSecretRoom(Generation& generator, const DungSecretZone& zone) {
    // Zero is what the saving side writes for a room whose template it could not find. Leaving
    // here keeps the room's cells as the floor list made them.
    if (zone.tiles_secret.empty() || zone.manualRoomIndex == 0 || generator.AllManualRooms.empty()) return;
    SecretRoom& room = RestoreSecretCells(generator, zone);
    room.manualRoom = TemplateOf(generator, zone);
    // If the number no longer fits the lists, the cells stay closed and the room remains in the
    // array without any content.
    if (!room.manualRoom) return;
    for (const auto& [open, side] : {std::pair(zone.n, RoomSide::n), std::pair(zone.e, RoomSide::e),
                                     std::pair(zone.s, RoomSide::s), std::pair(zone.w, RoomSide::w)}) {
        if (open) room.AddDirection(side);
    }
    const Ref<SceneObject> hiddenZone = room.manualRoom->hiddenZoneGo;
    room.contentRoot = hiddenZone ? Instantiate(hiddenZone, zone.rootPos) : generator.BuildEnvironment(room);
    // BuildEnvironment is not told the recorded place, so the position is set here for both kinds
    // of content.
    room.contentRoot->SetPosition(zone.rootPos);
    room.contentRoot->SetActive(false);
}

// The order matters. Floor cells come first because the secret rooms look at them to tell open
// cells from closed ones and to find where a corridor meets the floor. The rooms must be in the
// grid before BuildFloor turns it into a scene. Painted tiles come last so that they lie over what
// was built.
void RebuildFloor(const Dung& record, Generation& generator) {
    GenerationManager::Instance->mapType = static_cast<c::MapTypes>(record.locationGen);
    Floor& cells = generator.floor.emplace(record.floorSize.x, record.floorSize.y);
    generator.Resize(record.floorSize);
    for (const Vec2i cell : record.floor) cells.SetTile(cell, TileTypes::floor);
    cells.NormalizeMap(generator.allWallsDestroyable);
    for (const DungSecretZone& zone : record.hiddenZones) RestoreSecretRoom(generator, zone);
    generator.BuildFloor(cells, true);
    generator.BuildDecorations(true);
    for (const DungTile& tile : record.customTilesList) {
        // A tile the database does not know is passed over, and the floor still loads.
        if (!TilesDatabase::Has(tile.z)) continue;
        generator.DrawTile(tile.x, tile.y, TilesDatabase::GetTile(tile.z), cells.IsFloor({tile.x, tile.y}), true);
    }
}

Ref<SceneObject> Place(const DungObject& record) {
    const Ref<SceneObject> source = DungeonSaving::ResourcesLoad(record.path);
    // Anything else, a second scene manager for one, was never written by the game.
    if (!source || !source->GetComponent<SavingObject>()) throw DataError("there is no such object: " + record.path);
    // Checked before Instantiate, so a record with a bad position leaves nothing behind in the
    // scene.
    Require(IsOnTheMap(record.position), "its place");
    return Instantiate(source, record.position, record.rotation.Angle());
}

void RestoreLyingItem(const DungObject& record) {
    DungItem stored = record.dropItem;
    // The path of the outer record decides which item is made; RecordObject writes the same one
    // into both.
    stored.path = record.path;
    const Shared<SO_Item> item = DungeonSaving::ItemFrom(stored);
    if (!item) throw DataError("there is no such item: " + record.path);
    Require(IsOnTheMap(record.position), "its place");
    // ItemFrom leaves the count alone, so it is set here. A stored 0 or a negative number becomes
    // 1.
    if (const auto stack = item.As<SO_ItemUsable>()) stack->count = Clamp(stored.count, 1, kMostRecords);
    const Ref<ItemDrop> drop = item->CreateDrop(record.position, false)->GetComponent<ItemDrop>();
    drop->Owner()->SetAngle(record.rotation.Angle());
    drop->item = item;
    drop->wasLoaded = true;
}

// What crawls out of it on a use has done so already.
void RestoreSpent(Altar& altar) {
    altar.DisableIUO();
    for (const Ref<Spawner>& spawner : altar.GetComponentsInChildren<Spawner>()) spawner->SetEnabled(false);
}

// Mirrors RecordObject: whatever that function stores for a kind of object is read back here by
// the same kind. A lying item is rebuilt from the item's own resource, everything else from its
// template.
void RestoreObject(const DungObject& record) {
    if (record.drop) return RestoreLyingItem(record);
    const Ref<SceneObject> object = Place(record);
    if (const Ref<ItemDrop> drop = object->GetComponent<ItemDrop>()) {
        drop->wasLoaded = true;
        // A drop without an item is a heap, and its value travels in the count. Without a positive
        // count the template's value stands.
        if (record.dropItem.count > 0) drop->Value = std::min(record.dropItem.count, kHighestValue);
    } else if (const Ref<UO_Torch> torch = object->GetComponent<UO_Torch>()) {
        torch->manualLoaded = true;
        // The field is shared with altars; for a torch it says whether it was burning.
        torch->Initialize(record.activeAltar);
    } else if (const Ref<Altar> altar = object->GetComponent<Altar>(); altar && !record.activeAltar) {
        RestoreSpent(*altar);
    } else if (record.wallAsParent && Generation::Instance) {
        Generation::Instance->TryAddObjectToPosCache(record.WallCell().ToVec2(), object);
    }
}

void RestoreVariant(Mob& monster, int stored) {
    // RecordCreature writes 0 for a creature that is not a Mob. That and unknown numbers leave the
    // monster without a variant.
    if (stored < 1 || !IsMember<MobUppers>(stored)) return;
    const auto variant = static_cast<MobUppers>(stored);
    if (variant == MobUppers::HERO_CAPTAIN && monster.GetComponent<BossAI>()) return monster.SetHeroCaptain();
    monster.upper = variant;
    // RestoreCreature marked the variant as used before Init. The mark is taken back here so that
    // UseUppers runs with the stored variant.
    monster.upperWasUsed = false;
    monster.UseUppers();
}

// Level and flags are set before Init, which builds on them. The variant follows, and health comes
// last so that neither step can overwrite the recorded value.
void RestoreCreature(const DungMob& record) {
    const Ref<Mob> monster = Place(record)->GetComponent<Mob>();
    if (!monster) return;
    // A boss keeps the level of its template.
    if (!monster->GetComponent<BossAI>()) monster->lvl = Clamp(record.lvl, 0, kHighestLevel);
    monster->FullHP = false;
    monster->autoSetLvl = false;
    monster->upperWasUsed = true;
    monster->Init();
    // Stamina is not part of the record, so a restored creature starts with all of it.
    monster->SetST_cur(monster->ST_max());
    if (record.mercenary) {
        monster->Armor += monster->lvl;
        monster->GetComponent<MercenaryController>()->SetAsMercenary(monster);
    } else if (!monster->GetComponent<BossAI>()) {  // a boss drives itself, or joins the floor by itself
        GameManager::Instance->AddMob(monster->GetComponent<AIController>(), true);
    }
    RestoreVariant(*monster, record.mobUpgrade);
    // RecordObjects stores living creatures alone, so a stored health below 1 is raised to 1.
    monster->SetHP_afterLoad(Clamp(record.hp_cur, 1, kHighestValue));
}

void ClearSavedObjects() {
    for (const Ref<SavingObject>& saved : Scene::FindComponents<SavingObject>()) {
        // The list was gathered before the first object went, so an entry may have died together
        // with an earlier one. Mercenaries are spared, since they can arrive with a travelling
        // hero and have no record to replace them.
        if (saved && saved->StandsAlone() && !saved->GetComponent<MercenaryController>()) DestroyNow(saved->Owner());
    }
}

// One damaged record must not cost the rest of the floor.
void Try(const std::string& complaint, const std::function<void()>& restore) {
    // What the step had already put into the scene before it failed stays there.
    try {
        restore();
    } catch (const std::exception& failure) {
        Log::Error("{0}{1}", complaint, failure.what());
    }
}

}  // namespace

// First half of loading: it fetches and checks the snapshot and rebuilds the grid. LoadObjects is
// the second half and reads the same dung, DO and DO_mob, so it needs a call of this that returned
// true.
bool DungeonSaving::LoadFloor() {
    GameManager& manager = *GameManager::Instance;
    // In an arena without a static snapshot the floor's own is fetched instead, if there is one.
    // CheckSnapshot then turns it down unless it is marked as static.
    const bool isStatic = manager.BossArena && HasStaticPrefs();
    if (!isStatic && !HasSavePrefs()) {
        Log::Warning("I DONT SEE SAVES");
        return false;
    }
    try {
        Fetch(isStatic ? Kind::staticLocation : Kind::floor);
        CheckSnapshot(*this);
    } catch (const DataError& damage) {
        Log::Error("The saved floor is damaged: {0}", damage.what());
        return false;
    }

    manager.location = static_cast<Locations>(dung.location);
    // The snapshot fills this in just when the preference is blank; a value already there wins.
    if (text::Trim(Prefs::GetString("prevLocation")).empty() && !text::Trim(dung.locationName).empty()) {
        Prefs::SetString("prevLocation", dung.locationName);
    }
    // Asked for before the floor is built, and just when some object hung on a wall.
    if (std::ranges::any_of(DO, &DungObject::wallAsParent)) Generation::Instance->KeepWallData();
    if (!dung.staticLocation) RebuildFloor(dung, *Generation::Instance);
    return true;
}

void DungeonSaving::LoadObjects() {
    GameManager& manager = *GameManager::Instance;
    Log::Info("LoadObjects starting...");
    // Comes first for two reasons: missing stairs are put at the first hero's position, and this
    // call may turn on fullSaving, which decides below about mercenaries and bags.
    PlaceHeroes();
    if (!dung.staticLocation) ClearSavedObjects();
    for (const DungObject& record : DO) Try("ERROR: loading of drop - ", [&] { RestoreObject(record); });
    RestoreFloorState();
    for (const DungMob& record : DO_mob) {
        // Without a full snapshot the hero came here with his own company, and restoring the
        // recorded mercenaries would double it.
        if (record.mercenary && !dung.fullSaving) continue;
        Try(Format("ERROR: loading of mobs - [{0}]: ", record.path), [&] { RestoreCreature(record); });
    }
    // Set after the creatures, so the recorded number replaces whatever adding them left in the
    // counter.
    if (dung.maxMobs > 0) manager.mobsCount = std::min(dung.maxMobs, kMostRecords);
    for (const Ref<Character>& hero : manager.Player_Local()) {
        // With no mobs left to fight, each living local hero gets full health.
        if (manager.mobsCount == 0 && hero->alive) hero->SetHP_cur(hero->HP_max());
    }
    manager.Inventory->SetCharacter(LocalHero(0));
    if (dung.fullSaving) RestoreBags();
    Log::Info("LoadObjects finished");
}

void DungeonSaving::PlaceHeroes() {
    for (const int player : {0, 1}) {
        const Ref<Character> hero = LocalHero(player);
        if (!hero || (player == 1 && !dung.HasSecondHero())) continue;
        if (player == 1) Log::Info("Second character loading...");
        const Dung& record = player == 0 ? dung : Dung::CreateDungForSecondCharacter(dung);
        hero->Owner()->SetPosition(record.position);
        hero->Owner()->SetAngle(record.rotation.Angle());
        // A hero who travelled on is older than this scene. A younger one stands in for a hero who was lost with the
        // process, and of whom the snapshot is the last that is known.
        if (dung.fullSaving || hero->InstanceId() > InstanceId()) {
            hero->FullHP = false;
            LoadPlayer(record, hero, true);
            // One hero restored from the snapshot makes the rest of the load a full one: the bags,
            // the mercenaries and a second hero handled after this one.
            dung.fullSaving = true;
        } else {
            GenerationManager::Instance->customCharacterPosition = dung.position;
            hero->checkPet = false;
            hero->Player()->SetSpawnedMobsPositions(false);
        }
    }
}

void DungeonSaving::RestoreFloorState() {
    GameManager& manager = *GameManager::Instance;
    Generation& generator = *Generation::Instance;
    // The stairs may be among the objects LoadObjects has just placed, so the search has to follow
    // them. If none are found, new ones are made where the first hero stands.
    generator.stairsOnThisFloor = Scene::FindWithTag("Stairs");
    if (!generator.stairsOnThisFloor && generator.stairs) {
        generator.stairsOnThisFloor = Instantiate(generator.stairs, LocalHero(0)->Position());
    }
    manager.floorWasCleared = dung.wasCleared;
    manager.PIM->CharacterStats_ShowHeal(dung.healingAvailable);
    // Healing is shown either way, but the portal and the arrow need stairs on this floor.
    if (!generator.stairsOnThisFloor) return;
    manager.PIM->CharacterStats_ShowPortal(dung.teleportAvailable);
    if (dung.wasCleared) manager.CreateDirArrow();
}

}  // namespace gloam
