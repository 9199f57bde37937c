/*
 * Sets up a location scene and runs its main loop. Creation reads the stored purse and floor, then
 * registers the heroes that already exist; the first frame adds the title, the counters and the
 * delayed announcements. After that each frame handles late heroes, the purse and the menus, while
 * physics steps tick the monsters and the other listeners. Progress passes from scene to scene
 * through the prefs, where the newDungeon flag tells a run that goes on from one that must begin.
 * A run can be stored only once both start-up stages have set their success flags.
 */
#include "game/core/game_manager.h"

#include "game/actors/character.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/coop/dungeon_network_manager.h"
#include "game/coop/room_protocol_token.h"
#include "game/core/file_based_prefs.h"
#include "game/core/i_fixed_update.h"
#include "game/core/run_keys.h"
#include "game/core/singleton_gm.h"
#include "game/core/texts.h"
#include "game/generation/generation_manager.h"
#include "game/generation/world_grid.h"
#include "game/items/so_item.h"
#include "game/player/camera_controller.h"
#include "game/player/key_binding.h"
#include "game/player/pet_ui_container.h"
#include "game/player/player_controller.h"
#include "game/player/player_input_manager.h"
#include "game/player/ui_right_top_bar.h"
#include "game/saving/analytics_manager.h"
#include "game/ui/death_screen_new.h"
#include "game/ui/music_controller.h"
#include "game/ui/popup_events_manager.h"
#include "game/ui/settings_manager.h"
#include "game/ui/warning_consumable.h"
#include "game/ui/warning_popup.h"
#include "game/world/quest_manager.h"
#include "game/world/tower_mod.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_source.h"
#include "platform/input/haptics.h"
#include "platform/replication/network.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using Prefs = FileBasedPrefs;
using Music = MusicController::MUSIC_STATE;

constexpr float kTitleDelay = 0.6f;
constexpr float kFloorQuestDelay = 3;
constexpr int kCampaignsLastFloor = 6;
constexpr float kPoorFrameRate = 10;
constexpr float kGoodFrameRate = 25;

Music MusicOf(Locations location) {
    switch (location) {
        case Locations::catacombsBoss:
        case Locations::prisonBoss:
        case Locations::altarBoss: return Music::BOSS;
        case Locations::_shop:
        case Locations::town: return Music::CAMP;
        case Locations::_ambush: return Music::AMBUSH;
        // Only a fallback: StartMusic tries the tutorial's own event list first.
        case Locations::tutorial: return Music::MAIN_MENU;
        case Locations::subloc_undeadTomb: return Music::SUBLOC;
        default: return Music::DUNGEON;
    }
}

Color FrameRateColor(float rate) {
    constexpr Color kFair = Color::FromBytes(255, 235, 4);
    // A rate of 10 is already fair and one of 25 already good, since both limits belong to the
    // better colour.
    return rate < kPoorFrameRate ? colors::kRed : rate < kGoodFrameRate ? kFair : colors::kGreen;
}

void RewardCompletedCampaign() {
    // StartInv1 checks this flag, so the reward is offered once and not at each later visit to the
    // floor.
    Prefs::SetInt("campaignComplete", 1);
    PopupEventsManager::Instance()->ShowPopup("Quests/Messages/GreatJob", "Quests/Messages/BorderlandsComplete",
                                              Content::Load<SO_Item>("Items/Usables/RunePortal_Camp"));
}

}  // namespace

Ref<SceneObject> SceneManagerObject() {
    return GameManager::Instance ? GameManager::Instance->Owner() : nullptr;
}

IFixedUpdate::~IFixedUpdate() {
    // The list holds bare pointers, so a listener must leave it before its memory goes. After the
    // manager is gone there is no list to leave.
    if (GameManager::Instance) std::erase(GameManager::Instance->FixedUpdateList(), this);
}

bool GameManager::isConnected() {
    return Network::IsConnected();
}

bool GameManager::IsOnlineClient() {
    // False offline as well as for the host, so a negative answer means that this device decides
    // about the floor itself.
    return Network::IsConnected() && !Network::IsHost();
}

InputTypes GameManager::inputType() const {
    return settings->input_type;
}

void GameManager::SetCurDungLvlIfCan(int lvl) {
    if (Instance) Instance->curDungLvl = lvl;
}

void GameManager::ClearAllPrefs() {
    Prefs::DeleteAll();
}

void GameManager::OnCreate() {
    Instance = this;
    Random::Seed(Random::FreshSeed());
    FindCompanions();
    // Must precede StartMusic and the camera calls, which use the music and camera controllers
    // without a check.
    if (!MusicController::Instance) Instantiate(CAMERA);
    StartMusic();
    CameraController::Instance->SetEnabled(true);
    // Comes before the heroes are registered, because BeginRun copies curMoney as the amount the
    // run started with.
    LoadStoredValues();
    settings->OnCreate();
    UpdateTranslation();
    HideScreens();

    if (Prefs::GetInt("FirstAwake") == 0) Prefs::SetFloat("FirstAwakeTime", Time::Now());
    if (BossArena) {
        // An arena's grid sits on this same object and takes its size from the scene's settings,
        // with fractions cut off.
        WG = GetComponent<WorldGrid>();
        WG->InitGrid(TruncateToInt(bossArenaGridSize.x), TruncateToInt(bossArenaGridSize.y));
    } else {
        CameraController::Instance->controled = true;
    }
    Prefs::SetInt("reloadDung", 0);
    RegisterHeroesOfScene();
    awakeSucc = true;
}

void GameManager::FindCompanions() {
    PIM = GetComponent<PlayerInputManager>();
    QM = GetComponent<QuestManager>();
    analyticsManager = Scene::FindComponent<AnalyticsManager>();
    // These widgets may be switched off in the scene, and a search of active objects alone would
    // miss them.
    rightBar = GetComponentInChildren<UI_RightTopBar>(Inactive::Include);
    PetUI = GetComponentInChildren<PetUI_container>(Inactive::Include);
    moneyModAnim = moneyModText->GetComponent<Animator>();
    gemsModAnim = gemsModText->GetComponent<Animator>();
    messageAnim = messageText->GetComponent<Animator>();
}

// The rig outlives the scene, so from floor to floor the same music simply plays on, unless a result screen has taken
// the track away.
void GameManager::StartMusic() const {
    constexpr int kNoTrack = -1;
    MusicController& music = *MusicController::Instance;
    music.enableMute = location != Locations::_ambush;
    // If the event list yields no track, control falls through to the ordinary choice below, so
    // the tutorial is not left silent for want of one.
    if (location == Locations::tutorial) {
        music.ChangeStateEvent(music.musicList_EVENTS_tutorial);
        music.Init();
        if (music.curClip != kNoTrack) return;
    }
    if (MusicOf(location) != music.MusicState || music.curClip == kNoTrack || !music.AS->clip) {
        music.ChangeState(MusicOf(location));
        music.Init();
    }
}

void GameManager::LoadStoredValues() {
    veterans = Prefs::GetInt("bld_veterans");
    curMoney = Prefs::GetInt("money");
    curGems = gemsDefault = Prefs::GetInt("gems");
    // The stored value is an addition to one: 0.25 gives a factor of 1.25, and outside a tower run
    // the factor is 1.
    towerModifier_ = TowerMod::IsTowerRun() ? 1 + Prefs::GetFloat("towerModifiersValue") : 1;
    // A client does not take the floor from its own prefs; StartInv1 asks the network for it.
    if (IsOnlineClient()) return;

    // The corrected floor is written back too, because AnnounceRunToLobby reads the key again
    // instead of curDungLvl.
    if (Prefs::GetInt("curDeep", 1) < 1) Prefs::SetInt("curDeep", 1);
    curDungLvl = Prefs::GetInt("curDeep", 1);
    const Ref<BossAI> boss = BossArena ? BossAI::InstanceOnFloor : nullptr;
    curBossLvl = boss ? boss->GetComponent<Creature>()->lvl : 0;
}

void GameManager::HideScreens() {
    for (const auto& screen :
         {TextBox, WarningPopup->Owner(), WarningConsumable->Owner(), ChestScreen, SettingsGO, stickSetComplete}) {
        screen->SetActive(false);
    }
    HideCustomButton();
    tmp_messageText->color = colors::kClear;
    tmp_messageText->SetText("");
    ClearProgressUI();
}

void GameManager::RegisterHeroesOfScene() {
    const Ref<SceneObject> first = Scene::FindWithTag("Player");
    // Without a tagged hero nothing is registered or begun here; RegisterLateHero does it once one
    // appears.
    if (!first) return;
    if (isConnected()) {
        CheckNewPlayers();
    } else {
        Player_Add(first->GetComponent<Character>());
    }
    SettleOwnHero();
    if (const Ref<Character> hero = Player_Mine()) hero->Player()->ResetLastStablePosition();
    // BeginRun raises the flag, so the following floors of the same run skip it and keep the
    // amounts the run started with.
    if (Prefs::GetInt("newDungeon") == 0) BeginRun();
}

// The own hero may be created after this manager, by a generator that registers it or by someone who does not.
void GameManager::RegisterLateHero() {
    // Called every frame. Offline it looks for the tagged hero itself; in a session it only waits
    // until Player_Mine finds one.
    if (!isConnected() && !Player_Mine()) {
        if (const Ref<SceneObject> hero = Scene::FindWithTag("Player")) Player_Add(hero->GetComponent<Character>());
    }
    // Lets the rest happen once for each own hero: one settled at creation is passed over, one
    // that replaces another is settled again.
    if (!Player_Mine() || Player_Mine() == settledHero_) return;
    SettleOwnHero();
    // Either the run was already begun, perhaps at creation before the own hero existed, or its
    // exit save is done and a cleared flag must not open a new run.
    if (Prefs::GetInt("newDungeon") != 0 || exitSaveDone) return;
    BeginRun();
    Prefs::SetFloat("lastRecipeTime", 0);
}

void GameManager::SettleOwnHero() {
    const Ref<Character> hero = Player_Mine();
    if (!hero) return;
    // Recorded for both callers, so that a hero settled at creation is not settled again on the
    // first frame.
    settledHero_ = hero;
    if (location == Locations::_shop) hero->Player()->LoadPets();
    if (!BossArena) CameraController::Instance->JumpTo(hero->Position2D());
}

void GameManager::BeginRun() {
    // Without a hero the stored level stays as it was, and the run begins all the same.
    if (const Ref<Character> hero = Player_Mine()) Prefs::SetInt("skillsDefault", hero->lvl);
    // Gems booked in GemsMod are not yet part of the shown amount. With 50 stored and 5 booked it
    // starts at 45, and the two together still make 50.
    curGems = gemsDefault = Prefs::GetInt("gems") - GemsMod;
    moneyDefault = curMoney;
    Prefs::SetInt("moneyDefault", curMoney);
    Prefs::SetInt("newDungeon", 1);
    // A run that was left without being counted may have kept its seed, and its detours would come round again.
    Prefs::DeleteKey(RunKeys::kSeed);
    if (analyticsManager) analyticsManager->StartTimer();
}

void GameManager::OnFirstFrame() {
    UpdateLighting();
    InitializeMultiplayer();
    // The inventory's parts are created when it is first active, and are called before the player opens it.
    InventoryGO->SetActive(true);
    InventoryGO->SetActive(false);
    locationName->SetText(Localize("Locations/Titles/" + EnumName(location)) + text::ToLower(FloorSuffix()));
    GreetOrPlay();

    Prefs::SetInt("thisIsClear", floorWasCleared);
    timeFloorStart = Time::Now();
    frameRate_.secondsLeft = updateInterval;
    // StartInv1 in turn schedules StartInv2, so the quests hear of the floor about 3.6 seconds
    // after this frame.
    After(kTitleDelay, [this] { StartInv1(); });
    if (SettingsManager::NeedVibration(false)) Haptics::Vibrate();
    coinsCounter = Prefs::GetInt("counter_coins");
    gemsCounter = Prefs::GetInt("counter_gems");
    skillPointsCounter = Prefs::GetInt("counter_skillPoints");
    // Set last: CanStoreRun requires it along with awakeSucc, so a half-started scene is never
    // stored.
    startSucc = true;
}

void GameManager::InitializeMultiplayer() {
    if (isConnected() && GenerationManager::Instance) Start(AnnounceRunToLobby());
}

Routine GameManager::AnnounceRunToLobby() {
    while (!GenerationManager::Instance->WasGenerated) co_await PhysicsStep();
    // Checked only after the wait, during which the session may have ended or its host changed. On
    // a client the room stays null and the routine simply ends.
    const NetRoomPtr room = isConnected() && Network::IsHost() ? Network::CurrentRoom() : nullptr;
    const auto token = room ? room->TokenAs<RoomProtocolToken>() : nullptr;
    if (!token) co_return;
    token->gameWasStarted = true;
    token->startFloor = Prefs::GetInt("curDeep", 1);
    // Sent after both fields are set, so the room is updated once with a complete token.
    Network::UpdateRoom();
}

void GameManager::StartInv1() {
    // Scheduled before the early return, since quests must learn of the floor even where no title
    // is shown.
    After(kFloorQuestDelay, [this] { StartInv2(); });
    if (!ShowLocationTitle) return;
    // Asked for before the title is put together, as a client did not read its floor at creation.
    if (IsOnlineClient() && DungeonNetworkManager::Instance) DungeonNetworkManager::Instance->GetCurDeepFromNetwork();
    ShowMessage(LocationTitle() + text::ToLower(FloorSuffix()), ShowFloorNameSound);
    if (location == Locations::ruins && curDungLvl == kCampaignsLastFloor && Prefs::GetInt("campaignComplete") == 0) {
        RewardCompletedCampaign();
    }
}

void GameManager::StartInv2() {
    QM->SendCondition(QuestTypes::MOVE_TO_FLOOR, EnumName(location), curDungLvl);
}

void GameManager::UpdateLighting() {
    if (!TowerMod::isActive(TowerMod::ModTypes::Darkness)) {
        const Ref<GenerationManager> generation = GenerationManager::Instance;
        // A clear colour means that the generator names no ambient light, and the camera's present
        // one is kept.
        if (generation && generation->cameraAmbient != colors::kClear) {
            CameraController::Instance->UpdateLightingAmbient(generation->cameraAmbient);
        }
        return;
    }
    // Without lights there is no ambient colour to take away, so an overlay stands in for the dark.
    const bool hasLights = SettingsManager::IsOn(&SettingsManager::vid_light);
    if (hasLights) CameraController::Instance->UpdateLightingAmbient(colors::kBlack);
    // The overlay is created once and then only switched on or off, so this may be called again
    // after the light setting has changed.
    if (!hasLights && !DarknessObject) DarknessObject = Instantiate(DarknessPrefab);
    if (DarknessObject) DarknessObject->SetActive(!hasLights);
}

void GameManager::OnFrame() {
    CountFrameRate();
    // The answer may have left or restarted the run, so nothing more of this frame is done for it.
    if (AnswerResultScreen()) return;
    RegisterLateHero();
    CountUpPurse();
    ShowPurse();
    // Compared in real time, so the wait runs out even while the game's time stands still.
    if (!KeyBinding::Instance || Time::RealNow() < pauseMenuDelay) return;
    if (screenState == ScreenStates::PAUSE) {
        NavigatePauseMenu();
    } else if (screenState == ScreenStates::OTHER) {
        NavigateOtherScreens();
    }
}

bool GameManager::AnswerResultScreen() {
    if (screenState != ScreenStates::DEATHSCREEN || !KeyBinding::Instance) return false;
    // The buttons answer only once the result screen has finished. The first test also keeps its
    // instance from being used in any other state.
    if (!DeathScreenNew::Instance->IsFinished()) return false;
    const InputDataTriggers& pressed = KeyBinding::Instance->InputData().WasPressed;
    // Leaving is tested first and wins if both buttons are pressed in one frame.
    if (pressed.Btn_B.triggered && ButLeave->Owner()->ActiveInHierarchy()) {
        ButtonLeave();
        return true;
    }
    if (pressed.Btn_Y.triggered && ButRes->Owner()->ActiveInHierarchy() && ButRes->interactable) {
        ButtonRestartDungeon();
        return true;
    }
    return false;
}

void GameManager::CountFrameRate() {
    if (!showFPS || screenState == ScreenStates::DEATHSCREEN) return fpsText->SetText("");
    fpsText->Owner()->SetActive(true);
    // With game time stopped there is nothing to divide by, and the last figure stays on screen.
    if (Time::Delta() <= 0) return;

    frameRate_.secondsLeft -= Time::Delta();
    // Dividing the scale by the scaled frame time gives the real rate: at half speed a frame of
    // 1/60 second lasts 1/120, and 0.5 * 120 is 60 again.
    frameRate_.sum += Time::Scale() / Time::Delta();
    ++frameRate_.frames;
    // At least one frame has been added by now, so the average below never divides by zero.
    if (frameRate_.secondsLeft > 0) return;
    const float rate = frameRate_.sum / frameRate_.frames;
    fpsText->SetText(Format("{0:F0}", rate));
    fpsText->color = FrameRateColor(rate);
    frameRate_ = {.secondsLeft = updateInterval};
}

// The lists are walked by index, since a tick may add to them or take from them.
void GameManager::OnPhysicsStep() {
    const bool counts = !mobsGo.empty() && !BossArena;
    // Shows the monsters left out of all that ever joined, such as 3/12. Arenas and floors without
    // such monsters hide the label.
    mobCountText->SetText(counts ? Format("{0}/{1}", Count(mobsGo), mobsCount) : "");
    mobCountText->Owner()->SetActive(counts);
    TickMonsters();
    for (size_t i = 0; i < fixedUpdateList_.size(); ++i) {
        Guarded([&] { fixedUpdateList_[i]->FixedUpdateFunction(); });
    }
    timer += Time::kStep;
}

void GameManager::TickMonsters() {
    for (size_t i = 0; i < mobsAI.size(); ++i) {
        // Held by a Ref of its own, not by a reference into the list, whose storage may move when
        // a tick adds a monster.
        const Ref<AIController> brain = mobsAI[i];
        if (!brain || !brain->Owner()->ActiveInHierarchy()) continue;
        brain->Guarded([&] {
            // Without this confirmation neither the brain nor its creature is ticked. With it the
            // brain goes first, so the creature acts after it within the same step.
            if (!brain->_creature->NetConfirm()) return;
            brain->FixedUpdateTick();
            brain->_creature->FixedUpdateTick();
        });
    }
}

}  // namespace gloam
