/*
 * Decides how the scene's floor comes into being and drives the generator beside it accordingly.
 * OnCreate prepares the generator, then GenerateFunction tries the sources in turn: heroes carried
 * back from the fortress, a stored snapshot, and at last a new floor chosen by `mapType`. Both
 * ways of restoring set `useCustomCP`, which CustomPosition reads when it places the heroes and
 * the camera. The loading flags in the prefs decide whether a snapshot is tried, and
 * RestoreSnapshot settles them afterwards.
 */
#include "game/generation/generation_manager.h"

#include "game/actors/character.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/generation/dressing/by_location.h"
#include "game/generation/generate_catacombs.h"
#include "game/generation/generate_cave.h"
#include "game/generation/generate_lair.h"
#include "game/generation/generate_palace.h"
#include "game/generation/placement.h"
#include "game/player/camera_controller.h"
#include "game/player/key_binding.h"
#include "game/saving/dungeon_saving.h"
#include "game/ui/settings_manager.h"
#include "game/world_objects/random_mob.h"
#include "platform/common/calendar.h"
#include "platform/common/text.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;
using c::MapTypes;

// After the tile layers, the input service and the seasonal add-ons, all of which generation uses.
constexpr int kAfterTheRestOfTheScene = 100;
constexpr int kSeeds = 999999;
constexpr float kCaveShare = 0.7f;
constexpr float kStairsLookupDelay = 0.1f;

bool IsSplitScreen() {
    return KeyBinding::Instance && KeyBinding::Instance->IsSplitScreen();
}

int ClassOf(int player) {
    return Prefs::GetInt(player == 0 ? "curChar" : "curCharAlt");
}

// The hero that a player took back to the fortress in the middle of a run.
std::string CarriedHero(int player) {
    // Trimming makes a value of nothing but spaces count as no hero. The key carries the class
    // number, so a hero is found only while the player has that class selected.
    return std::string(text::Trim(Prefs::GetString(Format("NeedLoading_ReturnToTheFortress_{0}", ClassOf(player)))));
}

void InitRandomMobs() {
    for (const Ref<RandomMob>& placeholder : Scene::FindComponents<RandomMob>()) {
        placeholder->next = Prefs::GetString("loc");
        placeholder->Init();
    }
}

void AddSecondPlayer() {
    KeyBinding::Instance->AutoAddSecondPlayer();
    KeyBinding::Instance->ActivatePlayersAll(true);
    if (SettingsManager::Instance) SettingsManager::Instance->Inp_GamepadUI_min(0);
}

// Runs one step of a restore and turns a std::exception into a log line and false, so that the
// steps after it still run.
bool Attempt(std::string_view step, auto&& action) {
    try {
        action();
        return true;
    } catch (const std::exception& failure) {
        Log::Error("DS.{0} error: {1}", step, failure.what());
        return false;
    }
}

}  // namespace

REFLECT(GenerationManager, Component) {
    FIELDS(mapType, width, height, offset, roomsCount, failsMax, roomsOffset, maxMobsDefault, cameraAmbient,
           useCustomCP, customCharacterPosition, minPosition, maxPosition, _dungeonSaving);
    type.Order(kAfterTheRestOfTheScene);
}

void GenerationManager::OnCreate() {
    Instance = this;
    WasGenerated = false;
    Random::Seed(Random::Range(0, kSeeds));
    GEN = GetComponent<Generation>();
    if (!_dungeonSaving) _dungeonSaving = Scene::FindComponent<DungeonSaving>();
    // Init comes before GenerateFunction, which calls into the generator on all of its paths.
    GEN->Init();
    GenerateFunction();
}

void GenerationManager::GenerateFunction() {
    // Trying out a map takes up neither the heroes nor the snapshot of a real run.
    if (mapType == MapTypes::CUSTOM_MAP) return BuildNewFloor();
    const bool carried = RestoreCarriedHeroes();
    // Carried heroes rule out the snapshot, which is then not even looked for. A snapshot that
    // fails to load falls through to a new floor.
    if (!carried && HasSnapshotToRestore() && RestoreSnapshot()) return GEN->Finish();
    BuildNewFloor();
}

bool GenerationManager::RestoreCarriedHeroes() {
    // In split screen one carried hero of the two is enough. Otherwise the second slot is not
    // read, so text left in it changes nothing.
    if (CarriedHero(0).empty() && (!IsSplitScreen() || CarriedHero(1).empty())) return false;
    useCustomCP = true;
    GEN->CreateCharacter({0, 0});
    for (int player = 0; player < (IsSplitScreen() ? 2 : 1); ++player) {
        if (CarriedHero(player).empty()) continue;
        _dungeonSaving->LoadCharacterFromString(CarriedHero(player), player, ClassOf(player));
        GameManager::RemoveCurrentRaidData(false, player == 1);
        GameManager::Instance->Player_Mine(player)->LoadItems(true);
    }
    if (GameManager::isConnected()) Prefs::SetInt(Format("PlayWithChar_{0}", ClassOf(0)), Calendar::Now().DayOfYear());
    return true;
}

bool GenerationManager::HasSnapshotToRestore() const {
    if (GameManager::IsOnlineClient()) return false;
    // Either flag will do, but a flag alone is not enough: a snapshot that fits the kind of scene
    // must exist as well.
    if (Prefs::GetInt("NeedLoading") != 1 && Prefs::GetInt("NeedLoadingAutosave") != 1) return false;
    const GameManager& scene = *GameManager::Instance;
    // The floor's snapshot also waits while the heroes are in a side scene, which must not take it for its own.
    const bool isFloor = scene.locationType == LocationTypes::generatedDungeon && !scene.BossArena;
    return (isFloor && DungeonSaving::HasSavePrefs()) ||
           (scene.location == Locations::_shop && DungeonSaving::HasStaticPrefs());
}

// A snapshot that cannot be read stays in the store, and a new floor takes its place.
bool GenerationManager::RestoreSnapshot() {
    if (GameManager::Instance->location == Locations::dirtDung) GEN->KeepWallData();
    if (!_dungeonSaving->LoadFloor()) return false;
    // Both fields must be set before CustomPosition, which would otherwise use the default
    // position and leave the camera alone.
    useCustomCP = true;
    customCharacterPosition = _dungeonSaving->dung.position;
    if (_dungeonSaving->dung.HasSecondHero()) AddSecondPlayer();
    CustomPosition();
    // A failure here does not undo the floor. The method still returns true, so GenerateFunction
    // does not build a second floor over the loaded one.
    const bool whole = Attempt("LoadObjects", [&] { _dungeonSaving->LoadObjects(); });
    if (Scene::FindWithTag("Stairs")) SetStairsForced();

    // Read before the saves are removed, since the removal changes what HasStaticPrefs reports.
    const bool isStatic = GameManager::Instance->BossArena && DungeonSaving::HasStaticPrefs();
    if (isStatic) Attempt("RandomTile", [&] { ResolvePlaceholdersOfSnapshot(); });
    // Only a fully loaded snapshot is deleted. After a failure it stays stored, but both flags go
    // to 0, so HasSnapshotToRestore does not offer it again until one is set.
    if (whole) isStatic ? DungeonSaving::RemoveStaticSaves() : DungeonSaving::RemoveSaves();
    // When a static snapshot has been used up and the floor's own is still stored, `NeedLoading`
    // keeps its value, so that the floor can be restored on the way back.
    if (!whole || !DungeonSaving::HasSavePrefs()) Prefs::SetInt("NeedLoading", 0);
    Prefs::SetInt("NeedLoadingAutosave", 0);
    return true;
}

void GenerationManager::ResolvePlaceholdersOfSnapshot() const {
    for (const Ref<RandomTile>& tile : Scene::FindComponents<RandomTile>()) {
        tile->next = Prefs::GetString("loc");
        tile->Init();
    }
    InitRandomMobs();
}

void GenerationManager::BuildNewFloor() {
    Log::Info("Default loading!");
    Prefs::SetInt("tragerAngry", 0);
    Prefs::ManualySave();
    const Ref<GenerateCave> cave = GEN.As<GenerateCave>();
    // The generating cases cast GEN to the class they need, so `mapType` has to agree with the
    // generator in the scene. TOMB and WATERDUNG take Generate in about 7 of 10 runs and
    // GenerateCats in the rest.
    switch (mapType) {
        case MapTypes::CATACOMBS:
        case MapTypes::PRISON:
        case MapTypes::CRYPT:
        case MapTypes::RUINs: return GEN.As<GenerateCatacombs>()->Generate();
        case MapTypes::TOMB:
        case MapTypes::WATERDUNG: return Chance(kCaveShare) ? cave->Generate() : cave->GenerateCats();
        case MapTypes::DIRT_DUNG: return cave->GenerateCats();
        case MapTypes::PALACE: return GEN.As<GeneratePalace>()->Generate();
        case MapTypes::_LAIR: return GEN.As<GenerateLair>()->Generate();
        case MapTypes::_SHOP:
        case MapTypes::_AMBUSH:
        case MapTypes::_TREASURY:
        case MapTypes::_MINIBOSS: return EnterDetour();
        case MapTypes::CUSTOM_MAP: return GEN->Finish();
        // This path does not go through Finish, so it sets `WasGenerated` itself.
        default: CustomPosition(); WasGenerated = true;
    }
}

void GenerationManager::EnterDetour() {
    // On true nothing below runs: the placeholders stay unresolved and this call creates no
    // heroes.
    if (GEN->AwaitHostIfClient(false)) return;
    InitRandomMobs();
    CustomPosition();
    GEN->Finish();
}

void GenerationManager::CustomPosition() {
    GEN->CreateCharacter(useCustomCP ? customCharacterPosition : Vec2());
    if (useCustomCP && CameraController::Instance) CameraController::Instance->JumpTo(customCharacterPosition);
    // The lookup is repeated after 0.1 seconds, which also finds stairs that appear shortly after
    // the heroes.
    After(kStairsLookupDelay, [this] { SetStairsForced(); });
}

// Overwrites what was recorded, even with null when no object has the tag.
void GenerationManager::SetStairsForced() {
    GEN->stairsOnThisFloor = Scene::FindWithTag("Stairs");
}

}  // namespace gloam
