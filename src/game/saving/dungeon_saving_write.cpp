// From the scene to a snapshot.
#include "game/actors/mob.h"
#include "game/base/mercenary_controller.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/generation/generation.h"
#include "game/generation/generation_manager.h"
#include "game/items/item_drop.h"
#include "game/items/so_item.h"
#include "game/player/character_stats_ui.h"
#include "game/player/player_input_manager.h"
#include "game/saving/dungeon_saving.h"
#include "game/saving/saving_object.h"
#include "game/world/minimap_fow_controller.h"
#include "game/world_objects/altar.h"
#include "game/world_objects/uo_torch.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

// One more than the room's index in the list; 0 when it is not there.
int NumberIn(const std::vector<ManualRoomChances>& list, Ref<PalaceRoom> room) {
    const auto found = std::ranges::find(list, room, &ManualRoomChances::ManualRoom);
    // The room is tested as well because a null one could match a list entry that has no room.
    return room && found != list.end() ? static_cast<int>(found - list.begin()) + 1 : 0;
}

DungSecretZone RecordSecretRoom(const Generation& generator, const SecretRoom& room) {
    // The sign tells the lists apart. Index 2 in SecretRooms is stored as 3, index 0 in
    // AllManualRooms as -1, and a room in neither as 0, which RestoreSecretRoom skips. A room that
    // is in both lists counts as a secret one. TemplateOf must be changed together with this.
    const int secretNumber = NumberIn(generator.SecretRooms, room.manualRoom);
    return {.manualRoomIndex = secretNumber > 0 ? secretNumber : -NumberIn(generator.AllManualRooms, room.manualRoom),
            .rootPos = room.contentRoot ? room.contentRoot->Position2D() : Vec2(),
            .tiles_secret = room.secretTiles,
            .tiles_destr = room.secretTilesCorridor,
            .n = Contains(room.neighbourDirections, RoomSide::n),
            .e = Contains(room.neighbourDirections, RoomSide::e),
            .s = Contains(room.neighbourDirections, RoomSide::s),
            .w = Contains(room.neighbourDirections, RoomSide::w)};
}

void RecordCells(const Generation& generator, Dung& record) {
    const Floor& cells = generator.Map();
    record.floorSize = {cells.GetWidth(), cells.GetHeight()};
    for (int x = 0; x < cells.GetWidth(); ++x) {
        for (int y = 0; y < cells.GetHeight(); ++y) {
            // Open cells alone are stored; the rest of the grid is worked out again by
            // NormalizeMap and the secret rooms.
            if (cells.IsFloor({x, y})) record.floor.push_back({x, y});
        }
    }
    for (const CustomTile& tile : cells.customTilesList) record.customTilesList.push_back({tile.x, tile.y, tile.z});
    for (const SecretRoom& room : generator.secretRoomsArray) {
        // A room that is no longer secret needs no zone, as its open cells are already in the
        // floor list.
        if (room.isSecret) record.hiddenZones.push_back(RecordSecretRoom(generator, room));
    }
}

DungObject PlacementOf(const SavingObject& saved) {
    // Place loads the object by this path, so a component without one of its own falls back on its
    // template's.
    DungObject record{.path = saved.path.empty() ? saved.Owner()->TemplatePath() : saved.path};
    record.SetTransform(*saved.Owner());
    return record;
}

DungMob RecordCreature(const SavingObject& saved, const Creature& creature) {
    const Ref<Mob> monster = creature.AsMob();
    // The values follow the order of DungMob's fields, so a new field there has to be matched
    // here.
    return {PlacementOf(saved), creature.lvl, creature.HP_cur(),
            static_cast<bool>(saved.GetComponent<MercenaryController>()),
            monster ? static_cast<int>(monster->upper) : 0};
}

DungObject RecordObject(const SavingObject& saved) {
    DungObject record = PlacementOf(saved);
    if (const Ref<ItemDrop> drop = saved.GetComponent<ItemDrop>(); drop && drop->item) {
        record.drop = true;
        record.dropItem = DungeonSaving::RecordOf(drop->item);
        // A lying item is made again from the item, not from the drop around it, so the item's
        // path replaces the object's.
        record.path = record.dropItem.path;
    } else if (drop) {
        // A heap of coins is worth more than its template says.
        record.dropItem.count = drop->Value;
    } else if (const Ref<Altar> altar = saved.GetComponent<Altar>()) {
        // Turned round on purpose: true means the altar can still be used, and RestoreObject
        // spends it on false.
        record.activeAltar = !altar->used;
    } else if (const Ref<UO_Torch> torch = saved.GetComponent<UO_Torch>()) {
        record.activeAltar = torch->active;
    } else if (Generation::Instance) {
        // The wall cell is derived from the transform that PlacementOf has already stored. A wall
        // with nothing in the cache leaves the flag false.
        const Generation::Objects* hanging = Generation::Instance->GetObjectsOnWallCache(record.WallCell());
        record.wallAsParent = hanging && Contains(*hanging, saved.Owner());
    }
    return record;
}

}  // namespace

void DungeonSaving::SaveFloor(bool fullSaving, int playerPosID) {
    // Empties dung, so every field set below has to come after it.
    BeginSnapshot(playerPosID);
    const GameManager& manager = *GameManager::Instance;
    dung.locationName = EnumName(manager.location);
    dung.sceneName = Scene::Name();
    dung.endlessDung = Prefs::GetInt("Endless", 1) == 1;
    dung.fullSaving = fullSaving;
    // Without a generated floor the cell list stays empty, and CheckCells would refuse such a
    // snapshot on loading.
    if (Generation::Instance && Generation::Instance->floor) RecordCells(*Generation::Instance, dung);
    RecordObjects();
    Store(Kind::floor);
    if (MinimapFowController::Instance && manager.locationType == LocationTypes::generatedDungeon) {
        MinimapFowController::Instance->SaveMinimap();
    }
}

void DungeonSaving::SaveStaticLocation() {
    // After some bosses only "loc" says where the camp's stairs lead.
    const std::string onward = Prefs::GetString("loc");
    // Has to happen before "loc" is overwritten with this scene's name a few steps down, or the
    // way onward would be lost. A name that is no scene, or is this very scene, is not taken.
    if (!Prefs::HasKey("prevLocation") && Scene::Exists(onward) && onward != Scene::Name()) {
        Prefs::SetString("prevLocation", onward);
    }
    Prefs::SetString("loc", Scene::Name());
    BeginSnapshot(kOwnPositions);
    // Read after the step above, so it includes a destination that was just rescued. LoadFloor
    // puts it back if the preference is blank by then.
    dung.locationName = Prefs::GetString("prevLocation");
    // Makes LoadObjects bring back heroes, mercenaries and bags from this snapshot as well.
    dung.fullSaving = true;
    // CheckSnapshot compares this mark with the arena and skips the cells, none of which are
    // recorded here.
    dung.staticLocation = true;
    RecordObjects();
    Store(Kind::staticLocation);
}

void DungeonSaving::BeginSnapshot(int playerPosID) {
    const GameManager& manager = *GameManager::Instance;
    // The cell, tile and zone lists are filled by appending, so without the reset a second save
    // would carry the first one's entries too.
    dung = {};
    SavingProcess_Character(dung, playerPosID);
    dung.location = static_cast<int>(manager.location);
    if (GenerationManager::Instance) dung.locationGen = static_cast<int>(GenerationManager::Instance->mapType);
    dung.deep = Prefs::GetInt("curDeep", 1);
    dung.wasCleared = manager.floorWasCleared;
    dung.maxMobs = manager.mobsCount;
    // The buttons are read from the first player's panel; without a panel both flags keep their
    // defaults.
    if (const Ref<CharacterStatsUI> panel = manager.PIM ? manager.PIM->PanelOf(0) : nullptr) {
        dung.healingAvailable = panel->IsHealActive();
        dung.teleportAvailable = panel->IsPortalActive();
    }
}

void DungeonSaving::RecordObjects() {
    // Both lists may still hold an earlier save or the snapshot this floor was loaded from.
    DO.clear();
    DO_mob.clear();
    for (const Ref<SavingObject>& saved : Scene::FindComponents<SavingObject>()) {
        // An object that is part of another is not recorded by itself; inactive ones are left out
        // as well.
        if (!saved->active || !saved->StandsAlone()) continue;
        const Ref<Creature> creature = saved->GetComponent<Creature>();
        if (!creature) {
            DO.push_back(RecordObject(*saved));
        } else if (creature->alive) {
            DO_mob.push_back(RecordCreature(*saved, *creature));
        }
    }
}

}  // namespace gloam
