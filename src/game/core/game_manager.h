// The manager of one location scene: a dungeon floor, arena, camp or custom map. It keeps the heroes and monsters and
// ticks the monsters, owns the screen state, the purse and the messages, and ends or saves the run.
// Outside such scenes `Instance` is empty, which is how the rest of the game tells a run from the base.
#pragma once

#include "game/core/locations.h"
#include "game/core/screen_states.h"
#include "platform/scene/scene.h"

namespace gloam {

class AIController;
class AnalyticsManager;
class Animator;
class ApexJoystick;
class AudioClip;
class Buff;
class Button;
class Character;
class CharacterStatsManager;
class ClipPlayer;
class Creature;
class Debuff;
class Door;
class IFixedUpdate;
class Image;
class InventoryManager;
class InventoryTabs;
class ItemDrop;
class Label;
class LobbyPlayer;
class LocationManager;
class Mob;
class NetEntity;
class PassiveSkillsUI;
class PetUI_container;
class PlayerInputManager;
class Popup_NewUnlocked;
class QuestManager;
class SO_Item;
class SO_ItemEquip;
class SettingsManager;
class Slider;
class Sprite;
class UI_RightTopBar;
class UO_Shop;
class WarningConsumable;
class WarningPopup;
class WorldGrid;
enum class PerkKind;

class GameManager : public Component {
public:
    using ScreenStates = gloam::ScreenStates;
    using InputTypes = gloam::InputTypes;
    using Heroes = std::vector<Ref<Character>>;
    using Loot = std::vector<Ref<SceneObject>>;  // Hidden objects, each with an ItemDrop.
    enum class PenMessages { bestiary, locations, heWillRememberIt, heGotItemsBack };
    // The entries of `inputGO`.
    enum InputGroup { kStickGroup, kArrowsGroup, kTouchGroup, kKeyboardGroup, kGamepadGroup };

    static constexpr int kAnyPlayer = -1;
    static inline Ref<GameManager> Instance;

    // The location
    Locations location = Locations::catacombs;
    LocationTypes locationType = LocationTypes::generatedDungeon;
    bool BossArena = false;
    Vec2 bossArenaGridSize;
    std::string customTitleID;  // Replaces the location's name in its title term.
    bool ShowLocationTitle = true;
    bool petsCanTeleport = true;
    std::vector<Ref<ItemDrop>> dropOnThisFloor;  // Event items that a kill may leave behind.
    float chanceGenerate = 0.005f;
    Ref<LocationManager> locationManager;

    // Templates, effects and sounds
    Ref<SceneObject> CAMERA, BluePortal_Prefab, gemGo, DarknessPrefab, StairsArrow;
    Shared<Buff> BonusChestBuff;
    Shared<Debuff> debuff_PoisonDeafult, debuff_PertDeafult;
    Shared<AudioClip> UseStairsSFX, ShowFloorNameSound, ShowLevelClearedSound, sfx_openPortal;
    Shared<AudioClip> ShowQuestNameSound, ShowQuestNameSound_Get, ShowQuestNameSound_Done;

    // Screens
    Ref<SceneObject> PauseGO, PauseMenuContainer, DefPause, SettingsGO, BlackScreen, HelloWorldGo;
    Ref<Label> locationName, locationCleared;
    Ref<Button> ButtonExitAndSave, ButLeave, ButRes;
    Ref<SettingsManager> settings;
    Ref<SceneObject> InventoryGO, DefInventory, ChestScreen, HiringScreen, TextBox;
    Ref<InventoryManager> Inventory;
    Ref<InventoryTabs> InvTabs;
    Ref<CharacterStatsManager> CSM;
    Ref<PassiveSkillsUI> passiveSkillsUI;
    Ref<Label> TextBoxText;
    Ref<gloam::WarningPopup> WarningPopup;
    Ref<gloam::WarningConsumable> WarningConsumable;
    Ref<Popup_NewUnlocked> popup_NewUnlocked;

    // Messages and counters
    Ref<Label> tmp_messageText, messageText, mobCountText, fpsText;
    Ref<ClipPlayer> shortMessagePen;
    Shared<Sprite> updBestyIcon, updMapIcon;
    std::vector<Shared<AudioClip>> updPenSound;
    Ref<Label> curMoneyText, moneyModText, curGemsText, gemsModText;
    Ref<SceneObject> gemsIcon;
    Ref<Label> tmp_clearProgress, tmp_clears_prev, tmp_clears_next;
    Ref<Image> clearProgress_bg, clearProgress_fill;
    Ref<Button> CustomTextButton;  // The co-op vote for the next floor.
    Ref<Label> CustomButtonText, CustomButtonTextTip;
    float updateInterval = 0.5f;  // The frame rate is averaged over this long.

    // Touch controls
    std::vector<Ref<SceneObject>> inputGO;
    Ref<SceneObject> sensChangeTargetButton, stickSetComplete, useButton;
    Ref<Slider> skillsButtonsSize, skillsButtonsAlpha;
    Ref<Label> skillsButtonsSizeText, skillsButtonsAlphaText;
    std::vector<Ref<Image>> skillsButtons, skillsButtonsIcons;
    float defaultSkillScale = 1, defaultSkillAlpha = 0.6f;
    Ref<ApexJoystick> apexJoystick;

    // Found at creation
    Ref<PlayerInputManager> PIM;
    Ref<QuestManager> QM;
    Ref<AnalyticsManager> analyticsManager;
    Ref<UI_RightTopBar> rightBar;
    Ref<PetUI_container> PetUI;
    Ref<WorldGrid> WG;
    Ref<Animator> moneyModAnim, gemsModAnim, messageAnim;

    // Who and what is on the floor
    Heroes playerList;
    std::vector<Ref<LobbyPlayer>> playersInfoList;
    std::vector<Ref<SceneObject>> mobsGo;     // The monsters that must go before the floor is cleared.
    std::vector<Ref<SceneObject>> mobsGoAlt;  // Every other registered creature.
    std::vector<Ref<AIController>> mobsAI;
    int mobsCount = 0;  // How many ever joined `mobsGo`.
    std::vector<Ref<ItemDrop>> allItems;
    std::vector<Ref<SceneObject>> dropCoins;
    int activeLoot = 0;
    Ref<Door> doorObj;
    Ref<Creature> hiringPet;
    Ref<SceneObject> DarknessObject;

    // The purse. A `Mod` is booked but not yet counted into the shown amount; both can be spent.
    int curMoney = 0, moneyMod = 0, moneyDefault = 0;
    int curGems = 0, GemsMod = 0, gemsDefault = 0;
    int coinsCounter = 0, gemsCounter = 0, skillPointsCounter = 0;
    float nextMoney = 0;

    // The run
    ScreenStates screenState = ScreenStates::GAME;
    int curDungLvl = 1;
    int curBossLvl = 0;
    int veterans = 0;
    float timer = 0;  // Seconds played on this floor.
    float timeFloorStart = 0;
    float pauseMenuDelay = 0;
    Vec2 mouseWorldPosition;
    bool showFPS = false, showGems = false, showCustomTxtButton = false;
    bool floorWasCleared = false, deathOnce = false, returnToTheFortressMode = false;
    bool awakeSucc = false, startSucc = false, exitSaveDone = false;
    bool autoSaveEnabled = true;
    bool deleteKey = true;  // Quitting closes the run; false while a snapshot of it is pending.

    // Start-up and the main loop (game_manager.cpp)
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnPhysicsStep() override;
    static bool isConnected();
    // In a connected session, and not as its host.
    static bool IsOnlineClient();
    InputTypes inputType() const;
    bool IsGeneratedLocation() const { return locationType <= LocationTypes::generatedSublocation; }
    float TowerModifier() const { return towerModifier_; }
    std::vector<IFixedUpdate*>& FixedUpdateList() { return fixedUpdateList_; }
    void InitializeMultiplayer();
    static void SetCurDungLvlIfCan(int lvl);
    void StartInv1();
    void StartInv2();
    void UpdateLighting();
    static void ClearAllPrefs();

    // Screen states and the pause menu (game_manager_states.cpp)
    void ChangeState(ScreenStates state);
    void ShowPauseMenu(bool show);
    // One player's pause button.
    void ShowPauseMenu(int playerID);
    void ShowSettings(bool show);
    void Continue();
    void HelloWorldClose();
    void UpdateTranslation();
    void ChangeLang(int language = 0);

    // Heroes (game_manager_heroes.cpp)
    void Player_Add(Ref<Character> hero);
    void Player_Remove(Ref<Character> hero);
    void Players_Normalize();
    // The hero that this device plays, dead or alive; online the index is not used.
    Ref<Character> Player_Mine(int playerIndex = kAnyPlayer);
    Ref<Character> Player_Mine(bool /*useCatch*/, int playerIndex) { return Player_Mine(playerIndex); }
    Heroes Player_Local() const;
    Heroes Players_Alived() const;
    Heroes Players_Died() const;
    Heroes Players_Other() const;
    Ref<Character> Player_Nearest(Vec3 position) const;
    Ref<Character> Player_Net(Ref<NetEntity> entity) const;
    Ref<Character> Player_Server() const;
    bool PlayersSplitScreen() const;
    int PlayersGetPerkValue(PerkKind type) const;
    void CheckNewPlayers();
    void RegisterPlayer(Ref<SceneObject> hero);
    void ResurrectPlayer();
    // Heals in full; without a hero, the own one.
    void HealMe(Ref<Character> character = {});
    void HealMe(int value);
    void HealMeMana(int value);
    void HealIfCan();
    void HealAll();

    // Monsters (game_manager_monsters.cpp)
    void AddMob(Ref<AIController> brain, bool useAI = true);
    void NormalizeMobsList();
    void ResetTargets(Ref<SceneObject> target);
    bool InBattle(Ref<Character> hero) const;
    void Recalculate_AI_Range();
    void ActivateSpawners(bool enable);
    RoutineHandle KillThemAll();

    // Clearing the floor (game_manager_floor.cpp)
    void CheckMobsOnFloor(Ref<SceneObject> mob, bool checkInGM, bool escapist);
    void CheckFloorIsCleared(Ref<Mob> monster = {});
    void CreateDirArrow();
    void CheckClearedFloors();
    void ClearProgressIncrement(int /*value*/ = 1) {}
    Routine LightAfterFloorCleared();
    Routine SlowMo(float time);
    void OpenPortalToStairs(Ref<Character> hero);
    // A free point in a ring around the target that can be seen from it, or else the target itself.
    static Vec2 GetPositionAround(Vec2 targetPos, float minRadius, float maxRadius, float veryMinRadius);
    static bool ObstacleToTarget(Vec2 source, Vec2 target, float offset);
    static bool ObstacleAroundPosition_Circle(Vec2 position, float radius);

    // The purse (game_manager_purse.cpp). A negative amount pays; `fromCloud` keeps a gain from the other peers.
    void AddMoney(int count, bool useMod, bool fromCloud);
    void AddCrystall(int count, bool fromCloud);
    void AddLvl() { ++skillPointsCounter; }
    void SaveCounters() const;
    void ShowGoldAndGems(bool show);
    void ForceUpdateGoldAndGems();

    // Loot (game_manager_loot.cpp)
    void CreateLoot(Loot loot, Ref<Mob> mob);
    void CreateLoot(Loot loot, Vec2 position);
    void DestroyAllItems();
    void UpdateActiveLootCounter(bool plus) { activeLoot += plus ? 1 : -1; }
    // Items match by name, and equipment by quality too.
    static void RemoveItemFromList(std::vector<Shared<SO_Item>>& list, Shared<SO_Item> obj, bool removeAll);
    static bool ListContainsItem(const std::vector<Shared<SO_Item>>& list, Shared<SO_Item> obj);
    static bool ListContainsItem(const std::vector<Shared<SO_ItemEquip>>& list, Shared<SO_Item> obj);

    // Messages and names (game_manager_messages.cpp)
    void ShowMessage(const std::string& message, Shared<AudioClip> sound = {});
    void ShowMessageFunction(const std::string& message, Shared<AudioClip> sound = {});
    void ShowMessageColor(const std::string& message, Color color, Shared<AudioClip> sound = {});
    void ShowMessageStatic(const std::string& message, const std::string& color, float size);
    void ShowPenMessage(PenMessages type, const std::string& value);
    void ClearProgressUI();
    std::string GetCurrentFloorName() const;
    static std::string GetItemTitleAndColor(Shared<SO_Item> item, Color& col);
    static std::string charClass(int index);

    // The other screens of a run (game_manager_screens.cpp)
    void ShowInventory(bool show, int playerID);
    // One player's inventory button.
    void ShowInventory(int playerID);
    void ShowInventory_SelectItem(bool forge);
    void DisplaySell(Ref<UO_Shop> shopObject);
    void DisplayChestInventory();
    void ShowChestScreen(const std::string& chestCustomID, int playerID);
    void CoopActivatePlayer(bool playerOne, bool playerTwo);
    void ShowHiringScreen(bool show);
    void SelectHiringPet(Ref<Creature> creature);
    void HiringBuy();
    void HiringBuyForGems();
    void ShowGetSkillsScreen();
    void HelpShow(const std::string& text);
    void HelpShowCustom(const std::string& text) { HelpShow(text); }
    void HelpClose();
    void ShowCustomButton();
    void HideCustomButton();
    void UseCustomButton();
    void OpenDoor();
    void CheckPetsUiRightButton();

    // Arranging the touch controls (game_manager_touch_layout.cpp)
    void LoadStickSettings();
    void StickSettings(bool active);
    void StickSettingsReset();
    void ButtonsSkillsChange();

    // The ends of a run (game_manager_run_end.cpp)
    // `fellNow` is false when a ghost's death follows the fall of the party's last hero on another peer.
    void CharacterDeath(Ref<Character> character, bool fellNow = true);
    // `received` says that another peer's return brought us here, so it is not announced again.
    void ReturnToTheFortress(bool received = false);
    void FinishGame();
    void ButtonLeaveWarning();
    void ButtonResurrect();
    void Ressurect();
    // Adds to the statistics the minutes of `timer` that are not in them yet.
    void SaveTimer();
    static void RemoveCurrentRaidData(bool allLocations, bool splitScreenSecondPlayer);
    static void RemoveCurrentRaidData(bool allLocations, int curChar);

    // Leaving and saving (game_manager_leaving.cpp)
    void SavePrefs();
    void ExitPrefs();
    void AutoSave();
    void ButtonLeave();
    void ButtonRestartDungeon();
    void ButtonSaveAndExitWarning();
    void ButtonSaveAndExit();
    void OnAppFocus(bool focused) override;
    void OnAppQuit() override;

    // Scores (game_manager_scores.cpp). With `useBossArena` an arena scores for the location it belongs to.
    void SaveScoreLocal(Locations loc, bool useBossArena);
    void ReportLeaderboards(Locations loc, bool useBossArena);
    static Locations GetLocation();
    // True for a new endless record, which is then stored.
    bool SaveLeaderboards(int newScore) const;

private:
    struct FrameRateWindow {
        float sum = 0;
        int frames = 0;
        float secondsLeft = 0;
    };

    void FindCompanions();
    void StartMusic() const;
    void HideScreens();
    void LoadStoredValues();
    void RegisterHeroesOfScene();
    void RegisterLateHero();
    void SettleOwnHero();
    void BeginRun();
    void GreetOrPlay();
    Routine AnnounceRunToLobby();
    bool AnswerResultScreen();
    void CountFrameRate();
    void TickMonsters();

    void EnterGame();
    void EnterPause();
    void EnterInventory();
    void ShowLiveHud(bool show, bool despiteForge);
    void PublishGameState(int code);
    std::string ResultLines();
    void NavigatePauseMenu();
    void NavigateSettings();
    void NavigateOtherScreens();
    void PlaySelectSound() const;
    void AskToConfirm(std::string_view term, std::function<void()> onConfirm, bool hideOnConfirm = true,
                      bool reverseColors = false);

    void WelcomeHero(Character& hero);
    Routine KillRounds();

    void CountRankedKill(const Mob& monster);
    void AnnounceBossKill();
    void AnnounceCleared(std::string_view term);
    void CreditClearedFloor();
    void OfferVeteranAid();
    void PointArrowAtStairs(Ref<Character> hero, Ref<SceneObject> stairs);
    int ClearedFloorsInAll();
    static int ExtraClearedFloors();

    bool IsAsleepOnline() const;
    void CountUpPurse();
    void ShowPurse();

    void AddEventDrop(Loot& loot);
    Routine PlaceLoot(Loot loot, Vec2 position);

    bool IsDungeonFloor() const { return locationType == LocationTypes::generatedDungeon && !BossArena; }
    bool CanBeSaved() const { return IsDungeonFloor() || location == Locations::_shop; }
    std::string LocationTitle() const;
    std::string FloorSuffix() const;

    void OpenInventory(Ref<Character> hero);
    void CloseInventory();
    void ShowSkillButtons(float scale, float alpha, float buttonGrowth);

    static bool CarriesResurrection(const Character& hero);
    bool UseResurrectionItem(Ref<Character> owner);
    Routine Resurrect(Ref<Character> hero);
    Routine FallOnline(Ref<Character> fallen, bool fellNow);
    int RisingTurnOf(const Character& hero) const;
    void EndRunInDeath(Ref<Character> character);
    void CountDeathCause(const Character& hero) const;
    void StoreReturningHero(Character& hero) const;

    bool CanStoreRun() const { return awakeSucc && startSucc && !exitSaveDone; }
    void ReportRunToServices();
    void WriteSnapshot();
    void DropAutosave();
    Routine SaveAndExit();
    Routine QuitOnceSaved();
    int RunScore();

    std::vector<IFixedUpdate*> fixedUpdateList_;
    FrameRateWindow frameRate_;
    RoutineHandle killing_;
    Ref<Character> settledHero_;
    float towerModifier_ = 1;
    int oldTab_ = 0;  // What the top bar showed before the purse took its place.
    int minutesCounted_ = 0;
    bool runEnded_ = false;
};

}  // namespace gloam
