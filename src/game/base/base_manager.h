// The home base, where every run begins and ends: the tree of buildings with its panel, the gold that the base earns
// by the hour, and the screens that open over them.
#pragma once

#include "game/base/base_manager_state_objects.h"
#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class BaseCoinsUpper;
class Building;
class Button;
class Image;
class Label;
class Quest;
class QuestBaseMenuButton;
class RecordsScreen;
class Scrollbar;
class Sprite;
struct DateTime;
struct InputData;

class BaseManager : public Component {
public:
    using ScreenStates = BaseScreen;

    static inline Ref<BaseManager> Instance;

    Ref<SceneObject> CameraPrefab, canvasGO;
    Ref<Button> btn_next;
    Shared<AudioClip> sfx_nextCharacters, UI_effect;
    bool initialized = false;  // The first frame is over: from now on screens sound and animate.
    bool needSaving = false;   // Progress was made in this visit.
    bool exitStarted = false;

    // The buildings; the first is the keep, whose level sets the hourly gold.
    std::vector<Ref<Building>> buildingsDB;
    std::vector<Ref<Button>> buildButtonsDB;
    Shared<Sprite> butImageClosed, butImageOpened, butImageOpened_CanBuild;
    Ref<Scrollbar> buildingsScrollBG_X, buildingsScrollBG_Y, BuildDescr;
    Ref<Label> nameText, descText, updText, butBuyText, butPriceText;
    Ref<Image> iconImage;
    Ref<Button> updBtn_prev, updBtn_next;
    Shared<AudioClip> sfx_selectBuilding;
    std::vector<Shared<AudioClip>> sfx_upgradeChange;
    int selectedIndex = 0;
    Ref<Building> temp;  // The selected building,
    int tempLvl = 0;     // and the row of its levels whose text is shown.

    // The hourly gold
    int perHGold = 50;
    int maxGoldTime = 8;  // The hours that a long absence pays.
    int curGold = 0;
    Ref<Button> btnGold;
    Ref<Image> imgGold;
    Ref<Label> txtGold, txt_coins, txt_gems;
    Ref<SceneObject> coinsGamepadIcon, goldGo;

    // The screens
    BaseManager_StateObjects StateObjects;
    Ref<SceneObject> Warning, ExitWindow, SettingsGO, SetComunityScreen, InviteRateWindow, bestiaryButton;
    Ref<SceneObject> def_building, def_dailyQuestClose, def_settings;
    std::vector<Ref<SceneObject>> Comunity_EN, Comunity_RU;
    std::vector<Ref<Button>> topPanelButtons;
    Ref<Scrollbar> Changelog;
    Ref<RecordsScreen> records;
    bool warningDelay = false;  // The press that closed a window is not read again by the base.

    // The daily quests
    Ref<SceneObject> NewQuestGo;  // The badge; its parent is the button that opens them.
    Ref<SceneObject> QuestsListObject, QuestsContainer, CompleteGo;
    Ref<QuestBaseMenuButton> QuestGO_Prefab;
    Ref<Label> EverydayQuestDayText;
    Ref<Image> QuestDailyProgress;
    bool CheckQuestsOnGemsSpawn = true;

    // Saving and loading
    Ref<SceneObject> LoadGameWarning, LoadGameNotFoundWarning, SaveGameCompleteWarning;
    bool cloud = false;  // The copy that is being loaded comes from the cloud.

    // Arriving and leaving (base_manager.cpp)
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnAppQuit() override;
    void ButNext();
    void ButtonShowExitWarning();
    void ExitCancel();
    void ExitButton();
    void ButResetWarning(bool show);
    void ButResetAll();
    void UpdateTranslation();

    // The building panel (base_manager_buildings.cpp)
    void ButtBuilding(int index);
    void ButBuy();
    void UpgText_Change(bool next);
    void UpdateUpgText();
    void ButtBuildingAnimation(int index);
    void GamepadSelectBuilding(int index);
    void UpdateBuildStates();
    void InvokeUpdatebuildings();
    int GuildLevel() const;
    void CalculateGuildLvl() const;

    // Gold and gems (base_manager_gold.cpp)
    // The hours between the last collection and now; none for a long absence.
    static std::optional<int> needCount(const DateTime& collected, const DateTime& now);
    void UpdateGold();
    void GetCurGold();
    void GemsSpawn(Ref<SceneObject> go, Vec2 position, int times);
    void UpdateMoneyText();

    // The screens over the base (base_manager_screens.cpp)
    // Selects the top screen's default control, a moment from now.
    void UpdateDefGamepad();
    void ShowSettings(bool show);
    void ShowBestiary(bool show);
    void ShowAchievements();
    void ShowLeadership();
    void Comunity();
    void ComunityConfirm(int index);
    void ComunityClose();
    void InviteCancel();
    void InviteContinue() { ComunityConfirm(kLinkOfLanguage); }
    void ShowInvite(bool value);
    static bool CheckInvite();
    void SupportMessage();
    void ShowRateInvite(bool value);
    void SupportConfirm();
    void InviteRateCancel();
    void InviteRateContinue() { SupportConfirm(); }
    static bool CheckRateInvite();

    // The pad (base_manager_input.cpp)
    void OnFrame() override;

    // The daily quests (base_manager_quests.cpp)
    void ShowDailyQuests(bool show);
    void ShowDailyQuestsWithoutChangeState(bool show);
    // Draws the list, after making a new one if the day has changed.
    void CheckTodayQuestsToList(int forcedConsecutiveDays = kDayOfStreak);
    // For developers.
    void Debug_RemoveAllQuests();
    void Debug_GenerateQuestsForNextDay();
    void CompleteQuests(bool all);
    void GenerateNewQuests(int today);

    // Saving and loading (base_manager_saving.cpp)
    void LocalSave() { Start(LocalSaveCoroutine()); }
    void LocalLoad() { Start(LocalLoadCoroutine()); }
    void CloudSave();
    void CloudLoad();
    void Autosave_Local();
    void Autosave_Cloud();
    void SavePlatformCloud();
    void LoadComplete();
    void CloseLoadWarning();

private:
    static constexpr int kLinkOfLanguage = -1;
    static constexpr int kDayOfStreak = -1;

    void AdoptAccountWindows();
    Routine LoadNextScene();
    Routine ExitCoroutine();
    void PlayOnceShown(const Shared<AudioClip>& clip) const;

    void BindBuildings();
    Ref<Button> BuyButton() const;
    void DrawBuyControl();
    std::string RowLabel();
    std::string RowText() const;
    Routine ScrollLerp(Vec2 target);

    void DrawGoldButton();
    Ref<BaseCoinsUpper> PreparePiece(Ref<SceneObject> pattern, Vec2 position, int spread);
    Routine Release(std::vector<Ref<BaseCoinsUpper>> pieces);
    void CreditPiecesInFlight();

    void SelectDefaultControl();
    void SetBaseReachable(bool reachable);

    void SteerBase(const InputData& input);
    void SteerQuests(const InputData& input);
    void SteerChangelog(const InputData& input);
    void SteerSettings(const InputData& input);
    void SteerSaveWarnings(const InputData& input);

    Routine LocalSaveCoroutine();
    Routine LocalLoadCoroutine();
    Routine AutoSaveCloud_Coroutine();
    static void ActionOnLoadFromCloud(const std::string& cloudString);

    void OfferDailyQuests();
    void RenewQuests(int day);
    void DealQuestCards(const std::vector<Shared<Quest>>& quests);
    void ClaimReadyQuests();

    RoutineHandle scrolling_;
    Ref<SceneObject> prevSelected_;
};

}  // namespace gloam
