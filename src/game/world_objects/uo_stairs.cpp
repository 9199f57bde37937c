/*
 * Ends a floor and sends the run to its next scene. OnUse first turns the hero away if something
 * still holds the floor; then ChooseWay settles the route, CloseFloor removes saves and counts the
 * descent, and Follow loads the target. The prefs carry the state between these steps and between
 * scenes, so the route is picked before anything is closed, and StairsUseFinish resets the gate
 * flag only after Follow has read what it needs. LoadNextTowerLocation is static because
 * UO_Move_to_Location calls it too.
 */
#include "game/world_objects/uo_stairs.h"

#include "game/actors/character.h"
#include "game/actors/creature.h"
#include "game/actors/mob.h"
#include "game/base/passive_skills_ui.h"
#include "game/coop/dungeon_network_manager.h"
#include "game/coop/lobby_player.h"
#include "game/coop/usable_object_network_controller.h"
#include "game/core/fading.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/locations.h"
#include "game/core/texts.h"
#include "game/editor/in_editor_system.h"
#include "game/net_schema/net_states.h"
#include "game/saving/achievements_manager.h"
#include "game/saving/dungeon_saving.h"
#include "game/saving/temp_saving_manager.h"
#include "game/ui/death_screen_new.h"
#include "game/ui/music_controller.h"
#include "game/ui/sfx_controller.h"
#include "game/world/tower_map_manager_ui.h"
#include "game/world/tower_mod.h"
#include "game/world/world_manager.h"
#include "game/world_objects/container.h"
#include "game/world_objects/iuo.h"
#include "game/world_objects/object_helpers.h"
#include "game/world_objects/spawner_by_location.h"
#include "game/world_objects/usable_object.h"
#include "platform/audio/audio_clip.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

constexpr int kLastStoryFloor = 5;
constexpr int kVeteransWhoHeal = 4;
constexpr int kTowerDraws = 15;
constexpr float kPauseAfterClassChoice = 0.2f;
constexpr std::string_view kNoContainerLeft = "ach_noContainers";

enum class Way { classChoice, onward, backThroughGates, towerBoss, nextTowerLocation };

bool IsTowerStageOver(const GameManager& game) {
    const int lastFloor = Prefs::GetInt("ObsidianTowerMode_NextDeep");
    if (Prefs::GetInt("ObsidianTower_TimeToBossfight") == 1) return true;
    // A special floor must lie beyond the last floor to count. With a last floor of 6, an ordinary
    // floor 6 ends the stage, but a shop on 6 does not, while a shop on 7 does.
    return UO_Stairs::CheckSpecialFloor() ? game.curDungLvl > lastFloor : game.curDungLvl >= lastFloor;
}

// The order of the tests matters: the tutorial comes before all else, a tower stage that is not
// over simply leads onward, and a boss still to be fought comes before the gates or the next
// location.
Way ChooseWay(const GameManager& game) {
    if (game.location == Locations::tutorial) return Way::classChoice;
    if (Prefs::GetInt("ObsidianTowerMode") != 1 || !IsTowerStageOver(game)) return Way::onward;
    const bool beforeBoss =
        game.locationType == LocationTypes::generatedDungeon && (!game.BossArena || UO_Stairs::CheckSpecialFloor());
    if (beforeBoss && Prefs::GetInt("ObisidianTower_BossMod") == 1) return Way::towerBoss;
    return Prefs::GetInt("helloFromGates") != 0 ? Way::backThroughGates : Way::nextTowerLocation;
}

void LoadTowerBoss(GameManager& game) {
    Prefs::SetInt("ObsidianTower_TimeToBossfight", 1);
    const int last = Prefs::GetInt("towerOldBoss", -1);
    const int lastButOne = Prefs::GetInt("towerOldBoss_prev", -1);
    int boss = 0;
    // Avoids the last two bosses, where -1 stands for none yet. The draws are limited because a
    // short list may hold no other boss; the fifteenth result is then taken even if it repeats.
    for (int draw = 0; draw < kTowerDraws; ++draw) {
        boss = Random::Index(WorldManager::AllAvailableBosses);
        if (boss != last && boss != lastButOne) break;
    }
    if (game.veterans >= kVeteransWhoHeal) game.HealIfCan();
    Prefs::AddInt("towerBossLvlCounter", 1);
    // The history moves up by one: with 3 as the last boss and 4 drawn now, the stored pair
    // becomes 3 and 4.
    Prefs::SetInt("towerOldBoss_prev", last);
    Prefs::SetInt("towerOldBoss", boss);
    Fading::LoadScene(WorldManager::AllAvailableBosses[boss], false, true, false);
    if (MusicController::Instance) MusicController::Instance->ChangeState(MusicController::MUSIC_STATE::BOSS);
}

// Tells whether the used-up objects may be forgotten.
bool Follow(Way way, GameManager& game) {
    bool clear = true;
    if (way == Way::towerBoss) {
        LoadTowerBoss(game);
    } else if (way == Way::nextTowerLocation) {
        UO_Stairs::LoadNextTowerLocation(clear);
    } else {
        // On the way back through the gates, the boss flag is cleared only while the stage's last
        // floor is still ahead.
        if (way == Way::onward || game.curDungLvl < Prefs::GetInt("ObsidianTowerMode_NextDeep")) {
            Prefs::SetInt("ObsidianTower_TimeToBossfight", 0);
        }
        UO_Stairs::LoadLocation(game.location, way == Way::onward, clear);
    }
    return clear;
}

void CountDescent(const GameManager& game) {
    // Outside endless mode, floor 5 does not add to realDeep, and neither do shops and ambushes.
    // The count of cleared floors below is updated in each case.
    const bool endsSection = Prefs::GetInt("Endless") == 0 && game.curDungLvl == kLastStoryFloor;
    if (!endsSection && game.location != Locations::_shop && game.location != Locations::_ambush) {
        Prefs::AddInt("realDeep", 1);
        if (DungeonNetworkManager::Instance) DungeonNetworkManager::Instance->CountDescent();
    }
    const bool cleared = Prefs::GetInt("thisIsClear") == 1 || game.mobsCount == 0;
    // Counts cleared floors in a row: one left with mobs on it, and without the thisIsClear mark,
    // sets it back to 0.
    Prefs::SetInt("clearsList", cleared ? Prefs::GetInt("clearsList") + 1 : 0);
}

}  // namespace

REFLECT(UO_Stairs, IUO) {
    FIELDS(TSM);
}

void UO_Stairs::Initialize() {
    NetController = GetComponent<UsableObjectNetworkController>();
}

void UO_Stairs::OnFirstFrame() {
    if (InEditor_System::Instance || !GameManager::Instance || GameManager::Instance->BossArena) return;
    if (const Ref<SpawnerByLocation> spawner = GetComponent<SpawnerByLocation>()) {
        spawner->SetEnabled(TowerMod::isActive(TowerMod::ModTypes::MobsOnStairs));
    }
}

bool UO_Stairs::Condition(Ref<Creature> t) {
    if (!NetworkCondition(t)) return false;
    if (const Ref<LobbyPlayer> player = LobbyPlayer::Own(); player && player->IsReady()) return false;
    return !DeathScreenNew::Instance || !DeathScreenNew::Instance->IsShowed();
}

void UO_Stairs::OnUse() {
    // Refusals come before any change, so a hero who is turned away finds the floor as it was.
    if (const std::string term = RefusalTerm(); !term.empty()) return Refuse(term);
    GameManager& game = *GameManager::Instance;
    const Way way = ChooseWay(game);
    const bool needsRoute = way == Way::onward || way == Way::backThroughGates;
    // While a scene is already fading out, a second use would close the floor and count the
    // descent twice. The route is checked only for the two ways that load from the current
    // location.
    if (Fading::Instance->IsLeaving() || (needsRoute && !LeadsOn(game.location))) return;

    CloseFloor();
    if (way == Way::classChoice) {
        FinishTutorial();
        return StairsUseFinish(true);
    }
    IncrementLocation();
    // Follow runs first, as the argument, so the scene is requested before the gate flag is reset
    // and the used-up objects are forgotten.
    StairsUseFinish(Follow(way, game));
}

std::string UO_Stairs::RefusalTerm() const {
    if (mustBeKilled && IsShown(mustBeKilled->Owner())) return "UI/Warning/NeedDestroyCaptain";
    return DungeonNetworkManager::WouldAbandonFallen() ? "UI/Warning/NeedClearFloor" : "";
}

void UO_Stairs::CloseFloor() {
    GameManager& game = *GameManager::Instance;
    if (DungeonNetworkManager::Instance) DungeonNetworkManager::Instance->ChangeDungState(false);
    game.DestroyAllItems();
    if (TSM) TSM->OnDestroyFunction();
    Prefs::DeleteKey("SeedJSON");
    game.SavePrefs();
    CountDescent(game);
    Prefs::SetInt("FirstAwake", 1);

    DungeonSaving::RemoveStaticSaves();
    // Special floors and sublocations lose only the static saves; the other saves outlive them.
    // The achievement below is out of reach there as well.
    if (CheckSpecialFloor() || game.locationType == LocationTypes::generatedSublocation) return;
    DungeonSaving::RemoveSaves();
    if (AchievementsManager::IsSignedIn() && !game.BossArena && !Prefs::HasKey(kNoContainerLeft) &&
        !Scene::FindComponent<Container>()) {
        AchievementsManager::SendAchievement(kNoContainerLeft);
    }
}

void UO_Stairs::FinishTutorial() {
    Prefs::SetInt("tutorialComplete", 1);
    PassiveSkillsUI& choice = *GameManager::Instance->passiveSkillsUI;
    choice.SetData(choice.customCards_characters, Localize("PassiveSkills/UI/ChoseYourClass"),
                   Localize("PassiveSkills/UI/ChoseYourClass_descr"));
    choice.ShowUI();
    // The routine waits, so OnUse goes on to StairsUseFinish before the catacombs are loaded.
    Start(LoadAfterPause("floor_catacombs"));
}

// Waits in game time, which the class choice sets going again.
Routine UO_Stairs::LoadAfterPause(std::string location) {
    // Time is stopped only offline, as a connected game has to keep running for the others.
    if (!Network::IsConnected()) Time::SetScale(0);
    co_await Seconds(kPauseAfterClassChoice);
    if (SFXController::Instance) SFXController::Instance->PlaySFX(UO->SFX_OnUse);
    Fading::LoadScene(location, false, true, true);
}

void UO_Stairs::LoadNextTowerLocation(bool& clearTempSavedList) {
    Prefs::SetInt("ObsidianTower_TimeToBossfight", 0);
    const int old = Prefs::GetInt("tower_oldLocation");
    const bool hasChoice = Count(TowerMapManagerUI::GetSortedLocations(false)) >= 2;
    Locations next = WorldManager::GetNextLocation();
    // Tries for a location other than the last one, with 15 draws at most, counting the one above.
    // With fewer than two to choose from, a redraw could not help, so the first result stands.
    for (int draw = 1; draw < kTowerDraws && hasChoice && static_cast<int>(next) == old; ++draw) {
        next = WorldManager::GetNextLocation();
    }
    Prefs::SetInt("tower_oldLocation", static_cast<int>(next));
    // The new location is set before the size is selected and the scene is loaded, so that both
    // steps find it in the game manager.
    GameManager::Instance->location = next;
    TowerMapManagerUI::SelectLocationSize();
    LoadLocation(next, false, clearTempSavedList);
}

void UO_Stairs::StairsUseFinish(bool clearTempSavedList) {
    Prefs::SetInt("helloFromGates", 0);
    if (clearTempSavedList) TempSavingManager::Forget();
}

void UO_Stairs::IncrementLocation() {
    const GameManager& game = *GameManager::Instance;
    // Only an ordinary generated floor moves curDeep on, from 3 to 4 for example; boss arenas and
    // other location types leave it alone.
    if (!game.BossArena && game.locationType == LocationTypes::generatedDungeon) {
        Prefs::SetInt("curDeep", game.curDungLvl + 1);
    }
}

bool UO_Stairs::CheckSpecialFloor() {
    const Locations location = GameManager::Instance->location;
    return location == Locations::_shop || location == Locations::_ambush || location == Locations::_treasury;
}

}  // namespace gloam
