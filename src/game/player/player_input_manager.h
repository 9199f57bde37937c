// Turns the local players' presses, holds and taps into their heroes' actions, and keeps the heads-up display in step
// with those heroes. It sits beside the scene manager.
#pragma once

#include <optional>

#include "game/actors/character_classes.h"
#include "platform/scene/scene.h"

namespace gloam {

class Character;
class CharacterStatsUI;
class ClipPlayer;
class EffectIcon;
class Image;
class ItemDrop;
class Label;
class PlayerQuickSlotsUI;
class PlayerTargetStatsUI;
class Sprite;
class UI_RightTopBar;
class UsableObject;
class Widget;

class PlayerInputManager : public Component {
public:
    static constexpr int kEveryPlayer = -1;
    static inline Ref<PlayerInputManager> Instance;

    // The panels, by player.
    std::vector<Ref<CharacterStatsUI>> characterStatsUI;
    std::vector<Ref<PlayerQuickSlotsUI>> playerQuickSlots;
    std::vector<Ref<PlayerTargetStatsUI>> targetStatsUI;
    Ref<Widget> targetsRow;    // Holds the target panels; in split screen or a squarer window it drops below the bars.
    Ref<Widget> purse;         // Leaves its corner to the second player.
    Ref<Widget> monsterCount;  // In the middle at the top, unless the heroes' bars leave it no room there.
    // What the scene manager writes over the floor, a new quest or a floor's name; it keeps below the target panels.
    Ref<Widget> centreMessage;
    Shared<Sprite> redScreen_SplitScreen;
    Ref<EffectIcon> Buff;
    std::vector<Color> mobNameColor;  // By rank.
    Ref<Label> itemTitleText;
    Ref<ClipPlayer> gameUI_anim;  // Plays when a level is gained.

    // The two halves of the boss's bar. Their parent is the panel, which is hidden until a boss shows it.
    Ref<Image> bossHp1, bossHp2;
    Ref<Label> bossNameText;

    // The icons of the attack buttons; the parent of each is its coloured background.
    Ref<Image> SpeedAttack, StrengthAttack, SpecialAttack;
    Ref<Image> SpeedAttackMin_PC, StrengthAttackMin_PC, SpecialAttackMin_PC;
    Ref<Image> SpeedAttackMin_Gamepad, StrengthAttackMin_Gamepad, SpecialAttackMin_Gamepad;
    Ref<SceneObject> DushButton;
    Ref<Image> pointBg;
    Shared<Sprite> pointBgWar, pointBgArch, pointBgWiz, pointBgHunt, pointBgBers, pointBgNecr;

    Ref<UI_RightTopBar> RightTopBar;
    bool initialized = false;
    bool tempInverseLockOn = false;
    bool normalAttackWasUsed = false;
    bool spdAtck = false, strAtck = false;  // The touch buttons are held.
    bool isPlayerSleeped = false;           // Online: idle for so long that nothing is credited.
    float sleepTime = 0;

    // The main loop (player_input_manager.cpp)
    void OnCreate() override;
    void OnFrame() override;
    void OnLateFrame() override;
    void OnPhysicsStep() override;

    // Actions (player_input_manager_actions.cpp). Without a hero they mean the own one, for the touch buttons.
    void Attack(Ref<Character> hero, bool press);
    void Attack(bool press);
    void AttackStr(Ref<Character> hero, bool press);
    void AttackStr(bool press);
    void Block(Ref<Character> hero, bool press);
    void Block(bool press);
    void Roll(Ref<Character> hero);
    void Roll();
    void UpdateTarget(Ref<Character> hero);
    void UpdateTarget(Vec2 offset = {});
    // The skills themselves, whatever is on the screen: for presses that were made on another peer.
    void AttackStrChar(Ref<Character> hero, bool press);
    void BlockCharacter(Ref<Character> hero, bool press);
    void SpdAttackPress(bool held) { spdAtck = held; }
    void StrAttackPress(bool held);
    void UseSlotButton(int playerID, int index);
    void SaveCurUsableIndex();
    void InteractObject(int playerID);
    void InteractObjectFinish(int playerID);
    void RightTopBarPrev(int playerIndex) { StepTopBar(playerIndex, -1); }
    void RightTopBarNext(int playerIndex) { StepTopBar(playerIndex, 1); }
    // The chat or the choice of perks has the keys.
    static bool IsInputTaken();

    // Panels (player_input_manager_panels.cpp)
    void Init();
    // Empty when that player has no panel.
    Ref<CharacterStatsUI> PanelOf(int playerID) const {
        return HasIndex(characterStatsUI, playerID) ? characterStatsUI[playerID] : nullptr;
    }
    void UpdateSlots(Ref<Character> hero);
    void UpdateSlots(int playerID);
    void UpdateBarsSize() {}
    void CharacterStats_ShowHeal(bool show);
    void CharacterStats_ShowPortal(bool show);
    void SetUsableObject(Ref<UsableObject> uo, int playerID);
    void SetGetItem(Ref<ItemDrop> drop, int playerID);
    void DisableUsableObjectButton(Ref<UsableObject> uo, int playerID);
    // A hero has one use button, which what he came within reach of last takes. When that gives it up, or is used or
    // taken, the nearest other object or pickup that he still stands on and that would still be offered to him is
    // offered again (never `besides`): a hero on a heap of loot picks up one after the other where he stands.
    void OfferWhereStanding(Ref<Character> hero, Ref<UsableObject> besides = {});
    static std::string GetInteractionTip();
    void GetDamageScreen(int playerID, bool crit);

    // Icons (player_input_manager_icons.cpp)
    void UpdateBuffsList(int playerID);
    void UpdateSkillsIcons();
    void ChangeSkillsMobileInteractable(bool interactable);
    void Gamepad_ChangeAttackTips(bool rotatedMod);
    Shared<Sprite> GetCharacterIcon(CharacterClasses charClass) const;

private:
    static constexpr int kLocalPlayers = 2;

    void DispatchTouchHolds(Ref<Character> hero, int playerID);
    void DispatchButtonHolds(Ref<Character> hero, int playerID);
    void HoldStrongAttack(Ref<Character> hero, int playerID);
    void SteerTopBar(Character& hero, int playerID);
    void SteerQuickSlots(Ref<Character> hero, int playerID);
    void ShowDodgeButton(Character& hero);
    void WatchForIdleness();
    void NameItemUnderMouse();
    void StepTopBar(int playerIndex, int step);

    Routine BindPanel(int playerID);
    void LayOut();
    void LayOutForOne();
    void LayOutForTwo();
    void FitSlotsInSplit();
    void FitWoundsToViews();
    void KeepTheMessageUnderTheTargets();
    std::array<Ref<SceneObject>, 2> ReminderRows() const;
    int ReminderRowShown() const;  // -1 for neither
    float RemindersReach() const;
    float DisplayWidth() const;
    int SplitShift() const;
    void ShowTargets();
    std::optional<Rect> BossPanelArea() const;
    void FadeBossPanelOverHeroes();

    std::array<bool, kLocalPlayers> strAttackWasReset_{true, true};  // The next press is a fresh one.
    std::array<std::vector<Ref<EffectIcon>>, kLocalPlayers> effectIcons_;
    std::array<bool, kLocalPlayers> draining_{};
    std::array<Shared<Sprite>, kLocalPlayers> ownWounds_;  // Each panel's flash for its half of a split screen.
    bool inputSinceLastStep_ = false;
    // The centre message's authored height, from which it drops with two players' targets.
    std::optional<float> messageRest_;
    float laidOutForWidth_ = 0;        // The display's width in units when it was last laid out.
    int slotsFittedToReminders_ = -1;  // The row of skill reminders that showed when the slots were last fitted.
};

}  // namespace gloam
