/*
 * Picks the scene that follows the location being left and writes what that unlocks to the saved
 * prefs. LoadLocation readies the hero, then takes one of four ways out: a generated floor, a
 * later boss arena, the first arena or a detour such as the camp. The prefs carry state between
 * scenes: Endless at 1 switches the section endings off, while prevLocation and loc tell where a
 * detour leads.
 */
#include "game/world_objects/uo_stairs.h"

#include "game/actors/character.h"
#include "game/core/fading.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/locations.h"
#include "game/player/player_controller.h"
#include "game/ui/music_controller.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;
using Music = MusicController::MUSIC_STATE;

// The curDungLvl at which a story section ends: at 4 the prison loads another prison floor, at 5
// its boss arena.
constexpr int kLastStoryFloor = 5;
constexpr int kVeteransWhoHeal = 4;

// A location of generated floors. In the story, one with a boss ends in his arena.
// NOLINTNEXTLINE(clang-analyzer-optin.performance.Padding): seven rows, kept in the order they read
struct Dungeon {
    Locations location;
    std::string_view scene;
    std::string_view boss{};  // the key that unlocks the arena, whose scene is named after it
    bool bossMusic = false;
};

constexpr Dungeon kDungeons[] = {
    {Locations::catacombs, "floor_catacombs", "catacombsBoss", true},
    {Locations::crypt, "floor_crypt"},
    {Locations::prison, "floor_prison", "prisonBoss", true},
    {Locations::tomb, "floor_tomb"},
    {Locations::waterDung, "floor_waterDung", "waterDungBoss"},
    {Locations::ruins, "floor_ruins"},
    {Locations::dirtDung, "floor_dirtDung"},
};

// What beating one of the later bosses opens.
struct Arena {
    Locations location;
    std::string_view unlocks;
    std::string_view endlessKey;
    std::string_view nextScene;
};

constexpr Arena kLaterArenas[] = {
    {Locations::prisonBoss, "tomb", "prisonEndless", "floor_waterDung"},
    {Locations::waterDungBoss, "ruins", "waterDungEndless", "floor_ruins"},
};

constexpr std::array kDetours{Locations::_shop, Locations::_ambush, Locations::_treasury, Locations::subloc_undeadTomb};

template <class Row, std::size_t kCount>
const Row* RowOf(const Row (&table)[kCount], Locations location) {
    const Row* row = std::ranges::find(table, location, &Row::location);
    return row == std::end(table) ? nullptr : row;
}

void Unlock(std::string_view key) {
    if (Prefs::GetInt(key) == 0) Prefs::SetInt(key, 1);
}

void Play(Music state) {
    if (MusicController::Instance) MusicController::Instance->ChangeState(state);
}

void Load(std::string_view scene, bool randomEvents) {
    Fading::LoadScene(scene, false, true, randomEvents);
}

void PrepareHero() {
    const Ref<GameManager> game = GameManager::Instance;
    const Ref<Character> hero = game ? game->Player_Mine() : nullptr;
    if (!hero) return;
    game->SaveCounters();
    if (game->veterans >= kVeteransWhoHeal) game->HealIfCan();
    hero->Player()->ResetLastStablePosition();
}

// The story ends here, and the same floors go on without end.
void FinishStory(const Dungeon& last) {
    Unlock("altarOfLight");
    Unlock("ruinsEndless");
    // With Endless at 1, LeaveFloor sees no section end any more, so the next stairs in the ruins
    // load the ruins again.
    Prefs::SetInt("Endless", 1);
    Prefs::SetInt(Format("CurLocation_{0}", Prefs::GetInt("curChar")), static_cast<int>(last.location));
    Load(last.scene, true);
}

void LeaveFloor(const Dungeon& dungeon, bool randomEvents) {
    const bool sectionEnds = GameManager::Instance->curDungLvl >= kLastStoryFloor && Prefs::GetInt("Endless") != 1;
    // The ruins have no boss, so this must come before the next check, which would load one more
    // ruins floor instead of ending the story.
    if (sectionEnds && dungeon.location == Locations::ruins) return FinishStory(dungeon);
    if (!sectionEnds || dungeon.boss.empty()) return Load(dungeon.scene, randomEvents);
    Prefs::SetInt("curDeep", 1);
    Unlock(dungeon.boss);
    if (dungeon.bossMusic) Play(Music::BOSS);
    Load(Format("floor_{0}", dungeon.boss), false);
}

// The first victory earns a rest in the camp.
void LeaveFirstArena() {
    // Read before catacombsEndless is unlocked below; after that, a first victory would look like
    // a repeated one.
    const bool restsInCamp = Prefs::GetInt("NeedLoading_BossMod") == 1 || Prefs::GetInt("catacombsEndless") == 0;
    Play(Music::DUNGEON);
    Unlock("prison");
    Load(restsInCamp ? "_shop" : "floor_prison", true);
    if (restsInCamp) {
        Prefs::SetString("prevLocation", "floor_prison");
        Prefs::SetInt("Endless", 0);
        Prefs::SetString("loc", "floor_prison");
    }
    Unlock("catacombsEndless");
}

// Leaving prisonBoss unlocks tomb, unless tombEndless is already set, and prisonEndless, then
// loads floor_waterDung. With NeedLoading_BossMod at 1 the camp is loaded instead, and loc keeps
// floor_waterDung for the way out of it.
void LeaveLaterArena(const Arena& arena) {
    Play(Music::DUNGEON);
    if (Prefs::GetInt(Format("{0}Endless", arena.unlocks)) == 0) Unlock(arena.unlocks);
    Unlock(arena.endlessKey);
    if (Prefs::GetInt("NeedLoading_BossMod") != 1) return Load(arena.nextScene, true);
    Load("_shop", true);
    Prefs::SetString("loc", arena.nextScene);
}

// Tells whether that is the place the heroes came from.
bool LeaveDetour() {
    // A stored prevLocation wins over loc and serves once: it is deleted after its value has been
    // read, so a later detour without one goes by loc.
    const bool returns = Prefs::HasKey("prevLocation");
    Load(Prefs::GetString(returns ? "prevLocation" : "loc"), true);
    if (returns) Prefs::DeleteKey("prevLocation");
    return returns;
}

}  // namespace

// Must agree with the branches of LoadLocation: a location that passes here but matches none of
// the first three is treated as a detour.
bool UO_Stairs::LeadsOn(Locations location) {
    return RowOf(kDungeons, location) || location == Locations::catacombsBoss || RowOf(kLaterArenas, location) ||
           Contains(kDetours, location);
}

void UO_Stairs::LoadLocation(Locations location, bool enableRandomEvents, bool& clearTempSavedList) {
    clearTempSavedList = true;
    if (!LeadsOn(location)) return;
    PrepareHero();
    if (const Dungeon* dungeon = RowOf(kDungeons, location)) return LeaveFloor(*dungeon, enableRandomEvents);
    if (const Arena* arena = RowOf(kLaterArenas, location)) return LeaveLaterArena(*arena);
    if (location == Locations::catacombsBoss) return LeaveFirstArena();
    // Heroes who return to where they came from must find its used-up objects still used up, so
    // the list is kept then.
    clearTempSavedList = !LeaveDetour();
}

}  // namespace gloam
