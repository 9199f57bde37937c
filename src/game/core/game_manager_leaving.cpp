/*
 * Stores the player's progress and takes them out of a run by leaving, restarting, saving and
 * quitting, or losing the window's focus. Progress goes into prefs keys, while the floor goes into
 * a snapshot that NeedLoading or NeedLoadingAutosave marks as loadable. Both ways of saving write
 * the snapshot before they set its key, so a failed write leaves no key behind. deleteKey links
 * them to quitting: while it is false the snapshot outlives the process, and once it is true
 * quitting closes the run.
 */
#include "game/core/game_manager.h"

#include "game/actors/character.h"
#include "game/base/character_stats_manager.h"
#include "game/base/passive_skills_ui.h"
#include "game/core/character_statistic_database.h"
#include "game/core/fading.h"
#include "game/core/file_based_prefs.h"
#include "game/core/run_keys.h"
#include "game/core/store_components.h"
#include "game/economy/crafting_forge_ui.h"
#include "game/player/camera_controller.h"
#include "game/player/key_binding.h"
#include "game/saving/dungeon_saving.h"
#include "game/saving/temp_saving_manager.h"
#include "game/world/minimap_fow_controller.h"
#include "platform/replication/network.h"
#include "platform/scene/app.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;

constexpr float kExitFadeSpeed = 4;
constexpr float kExitFadeAlpha = 0.95f;

void ForgetCarriedRun() {
    GameManager::RemoveCurrentRaidData(true, false);
    if (KeyBinding::Instance && KeyBinding::Instance->IsSplitScreen()) GameManager::RemoveCurrentRaidData(true, true);
    CharacterStatisticDatabase::RemoveCurrentRaidData();
}

// A custom map goes back to the editor whatever the keys say. Otherwise reloadDung decides, and
// ButtonRestartDungeon sets it to 1 before it leaves, so a restart lands in the world scene
// instead of the main menu.
std::string_view SceneAfterRun(Locations location) {
    if (location == Locations::CUSTOM_MAP) return "EDITOR_Scene";
    return Prefs::GetInt("reloadDung") == 1 ? "world" : "mainMenu";
}

}  // namespace

void GameManager::SavePrefs() {
    if (!CanStoreRun()) return;
    // Coins that are still counting up sit in moneyMod, so the sum is stored: 120 shown with 30
    // pending gives 150.
    Prefs::SetInt("money", curMoney + moneyMod);
    Prefs::SetInt("curGems", curGems);
    if (const Ref<Character> hero = Player_Mine()) {
        // Pending points count only when CSM is showing this hero. At level 7 with 2 points
        // pending, 9 is stored under the key of the hero's class.
        const int pending = CSM->character == hero ? CSM->PendingPoints() : 0;
        Prefs::SetInt(Format("curPoints{0}", hero->charClass), hero->lvl + pending);
    }
    Prefs::ManualySave();
}

// Closes the run for good. The raid and its score are recorded first, then the keys that would
// bring the run back are zeroed and the depth returns to 1.
void GameManager::ExitPrefs() {
    if (!CanStoreRun()) return;
    RunKeys::CountFinishedRaid();
    Guarded([this] {
        SaveScoreLocal(location, true);
        ReportRunToServices();
    });
    for (const char* key : {"NeedLoading", "NeedLoadingAutosave", "newDungeon", "realDeep", "FirstAwake"})
        Prefs::SetInt(key, 0);
    Prefs::SetInt("curDeep", 1);
    Prefs::ManualySave();
    exitSaveDone = true;
}

void GameManager::WriteSnapshot() {
    // The forge is interrupted before anything is written, so the snapshot is not taken in the
    // middle of crafting.
    CraftingForgeUI::Interrupt();
    const Ref<DungeonSaving> saving = GetComponent<DungeonSaving>();
    if (location == Locations::_shop) {
        saving->SaveStaticLocation();
    } else {
        saving->SaveFloor(true, kAnyPlayer);
    }
}

// Does nothing once the run has ended, for an online client, or when the hero is missing, inactive
// or dead.
void GameManager::AutoSave() {
    const Ref<Character> hero = Player_Mine();
    if (!CanBeSaved() || runEnded_ || IsOnlineClient()) return;
    if (!hero || !hero->Owner()->ActiveSelf() || !hero->alive) return;
    WriteSnapshot();
    // With deleteKey false, OnAppQuit skips ExitPrefs, which would zero the key set on the next
    // line and lose the snapshot.
    deleteKey = false;
    Prefs::SetInt("NeedLoadingAutosave", 1);
}

// A snapshot that save-and-exit has written stays.
void GameManager::DropAutosave() {
    if (Prefs::GetInt("NeedLoading") == 0) {
        if (location == Locations::_shop) {
            DungeonSaving::RemoveStaticSaves();
        } else {
            DungeonSaving::RemoveSaves();
        }
        // The snapshot is gone, so a quit from here on has to close the run through ExitPrefs.
        deleteKey = true;
    }
    Prefs::SetInt("NeedLoadingAutosave", 0);
}

// Losing focus writes an autosave and regaining it removes that autosave again, so it only serves
// a process that ends in the background. Both directions are ignored while the settings are open
// or once SaveAndExit has switched autosaving off.
void GameManager::OnAppFocus(bool focused) {
    if (SettingsGO->ActiveInHierarchy() || !autoSaveEnabled) return;
    if (focused) {
        DropAutosave();
        // Time restarts only in plain offline play; a paused game or open skill cards keep the
        // world stopped.
        if (screenState == ScreenStates::GAME && !isConnected() && !passiveSkillsUI->IsActive()) Time::SetScale(1);
    } else if (!isConnected() && !runEnded_) {
        AutoSave();
        SavePrefs();  // A process that is killed in the background never gets to quit.
        if (screenState == ScreenStates::INPUT_SETTINGS) StickSettings(false);
        // The cards have stopped the world already, and leaving the pause would start it behind them.
        if (!passiveSkillsUI->IsActive()) ChangeState(ScreenStates::PAUSE);
        Prefs::SaveOnExit();
    }
}

void GameManager::OnAppQuit() {
    SavePrefs();
    if (deleteKey || runEnded_) ExitPrefs();
    Prefs::SaveOnExit();
}

void GameManager::ButtonLeave() {
    if (Fading::Instance->savePrefsOnLoad) return;  // Already on the way out.
    PlaySelectSound();
    if (location == Locations::tutorial) Prefs::SetInt("tutorialCheck", 1);
    ButRes->interactable = false;
    // The list is taken once and used again further down, where the same heroes are disabled and
    // destroyed after the saves.
    const Heroes heroes = Player_Local();
    for (const Ref<Character>& hero : heroes) {
        hero->Owner()->SetActive(true);
        hero->SetEnabled(true);
    }
    MinimapFowController::ClearSavedMinimap();

    // The statistics of the run are reset only after the last of them are in.
    SaveTimer();
    SavePrefs();
    ExitPrefs();
    if (!returnToTheFortressMode && location != Locations::CUSTOM_MAP) ForgetCarriedRun();
    // Set only after all saving is done. It is also what makes a second press return at the top.
    Fading::Instance->savePrefsOnLoad = true;

    for (const Ref<Character>& hero : heroes) {
        hero->SetEnabled(false);
        Network::Destroy(hero->Owner());
    }
    if (Network::IsRunning()) {
        Network::ShutdownNow();
        DestroyAllItems();
    }
    Fading::LoadScene(SceneAfterRun(location), false, false, true);
    // The editor has a camera of its own, so the rig ends with this scene.
    if (location == Locations::CUSTOM_MAP) CameraController::Instance->Owner()->Root()->MoveToCurrentScene();
}

void GameManager::ButtonRestartDungeon() {
    // The depth records are taken from the keys that are about to be reset.
    SavePrefs();
    ExitPrefs();
    Prefs::SetInt("reloadDung", 1);
    RunKeys::Reset();
    ButtonLeave();
}

void GameManager::ButtonSaveAndExitWarning() {
    AskToConfirm("UI/Pause/ExitAndSave_WarningText", [this] { ButtonSaveAndExit(); });
}

void GameManager::ButtonSaveAndExit() {
    Start(SaveAndExit());
}

Routine GameManager::SaveAndExit() {
    const Ref<Image> curtain = Fading::Instance->fadeImage;
    // From here on a change of focus must neither drop the snapshot about to be written nor write
    // another over it.
    autoSaveEnabled = false;
    curtain->Owner()->SetActive(true);
    curtain->SetHitTarget(true);
    for (float alpha = 0; alpha < kExitFadeAlpha;) {
        // Real time moves the curtain, so it also falls while the game is paused. At 60 frames a
        // second each step is about 0.067, which passes 0.95 after 15 frames; a long frame can
        // overshoot 1, hence the clamp.
        alpha += kExitFadeSpeed * Time::RealDelta();
        curtain->color = colors::kBlack.WithAlpha(Clamp01(alpha));
        co_await NextFrame();
    }

    try {
        WriteSnapshot();
    } catch (const std::exception& failure) {
        Log::Error("ButtonSaveAndExit : {0}", failure.what());
        // Nothing has been marked for loading yet, so the game simply goes on: the curtain is
        // lifted and autosaving works again.
        curtain->color = colors::kClear;
        curtain->Owner()->SetActive(false);
        autoSaveEnabled = true;
        co_return;
    }
    deleteKey = false;
    Prefs::SetInt("NeedLoading", 1);
    co_await EndOfFrame();

    const Ref<TempSavingManager> consumedObjects = BossArena ? Scene::FindComponent<TempSavingManager>() : nullptr;
    // Called by hand before the prefs reach the disk in QuitOnceSaved, so that what it stores is
    // part of the same save.
    if (consumedObjects) consumedObjects->OnDestroyFunction();
    co_await EndOfFrame();
    Start(QuitOnceSaved());
}

// The run is only safe once it is on disk: until then the game stays, and asks whether to try again.
Routine GameManager::QuitOnceSaved() {
    if (!Prefs::ManualySave()) {
        // The answer starts this routine afresh, so the question returns for as long as the write
        // keeps failing.
        StorageNotice::AskBeforeQuitting("UI/Storage/QuitLosesRun", [this] { Start(QuitOnceSaved()); });
        co_return;
    }
    Prefs::SaveOnExit();
    co_await EndOfFrame();
    App::Quit();
}

}  // namespace gloam
