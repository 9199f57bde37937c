// The script of the tutorial: a state machine that only moves forward. It is driven by its own checks, by the message
// box, and by the mentor's answers and the scene's triggers, which call its operations by name.
#pragma once

#include "game/world/tutorial/script_manager.h"

namespace gloam {

class AIController;
class ApexJoystick;
class AutoLocationTilemap;
class Character;
class Container;
class Creature;
class GenerationManager;
class Image;
class ItemDrop;
class Label;
class Mob;
class NPC;
class SO_Item;
class SO_ItemWeapon;
class TileLayer;
class TutorialNew;
class UIArrowToTarget;
class UO_Dialogue;
class UO_Door;

class LocationManager_TutorialLight : public ScriptManager {
public:
    // clang-format off
    enum class States {
        Initialize, MoveToMe, FightLightStrike, ReturnAfterLightStrike, GiveAxe, EquipAxeShowInventory,
        EquipAxeSelectAxe, EquipAxeEquip, KillMobs, KillThisRats, KillRatsDONE, KillThemAll2, TalkWithMentor2,
        TalkWithMentorRunSuccess, KillBossStart, KillBossProcess, RUN, END, _default
    };
    // clang-format on
    enum class QuestEventTypes { GetQuest, DoneQuest, Other };
    using Objects = std::vector<Ref<SceneObject>>;

    // What has been taught; only the tutorial's location asks.
    static inline bool CanUse_AttackSpd = true;
    static inline bool CanUse_AttackStr = true;
    static inline bool CanUse_AttackSpec = true;

    // The display. Each attack has a button for touch, for the keyboard and for the pad.
    Ref<ApexJoystick> Stick;
    Objects AtckSpd, AtckStr, AtckSpec;
    Ref<SceneObject> StatsAndInv, StatsHeader, RightPanelHand, BossStats;
    Ref<SceneObject> StickMask, SkillsMask, StatsAndInvMask, RightUpMask, knobMask;
    Objects knobObjects;  // marks on the bag's button, the first slot and the equip button
    Objects DISABLE_ME;
    std::vector<Ref<Image>> BossStatesHPs;
    Ref<Label> BossStatesName, QuestText;
    Ref<TutorialNew> tutorial;
    Ref<UIArrowToTarget> arrow;

    // The place
    Ref<NPC> Mentor;
    Ref<UO_Dialogue> UO;
    Ref<Creature> Dummy;
    Ref<UO_Door> door, door2, door3, door4, door5;
    Ref<Container> chestWithShield;
    Ref<ItemDrop> AxeDrop;
    Shared<SO_Item> AxeItem;
    Shared<SO_ItemWeapon> DefaultSword;
    Objects Rats, Rats2, BossSquad;
    Ref<Mob> Boss;
    Ref<SceneObject> EnableBoss, DisableBoss, Spawners, MentorHelpTable, stairs;
    Ref<TileLayer> tilemap_walls;
    Vec2i wallTilesRemove_min, wallTilesRemove_max;  // the cells that the boss breaks out of
    Ref<GenerationManager> _genManager;
    Ref<AutoLocationTilemap> _wallsAutotile;
    float defSpeed = 7.5f;

    States state = States::_default;
    bool wsad = false;         // the hint about walking is up
    bool canMeRun = false;     // the one about running
    bool RunTutorial = false;  // its page for touch screens

    // Operations. One that comes too early or a second time does nothing.
    void MentorMoveToMe();
    void ChangeStateToAttackSpeed();
    void MentorDropAxe();
    void KillRats() { Advance(States::KillMobs, States::KillThisRats); }
    void TeleportMentor_1();
    void MentorOpenDoorRats_2() { Advance(States::KillRatsDONE, States::KillThemAll2); }
    void YouCanRUN();
    void TalkWithMentorBeforeBattle();
    Routine ShowBoss();
    void StartBattle() { Advance(States::KillBossStart, States::KillBossProcess); }
    void EndBattle();
    void ShowRightPanelHand();
    void InvokeIfPlayerDontMove();
    void EndOfTutorial() override { ChangeState(static_cast<States>(static_cast<int>(state) + 1)); }

    void ChangeState(States s);
    // `aim` names a term of "Quests/Tutorial".
    void NewAim(std::string_view aim, QuestEventTypes type);
    void ShowTutorialKnob(int index);

    void OnCreate() override;
    void OnFirstFrame() override { Start(Open()); }
    void OnPhysicsStep() override;
    void OnFrame() override;

private:
    enum Knob { kNoKnob = -1, kBagKnob, kSlotKnob, kEquipKnob, kKnobsDone };
    // Places in the mentor's list of nodes.
    // clang-format off
    enum Line {
        kGreeting, kAtDummy, kAfterDummy, kAfterAxe, kInCellar, kAfterCellar, kInCrypt, kBeforeBoss, kAtBoss,
        kAfterBoss, kFarewell
    };
    // clang-format on
    enum class Hint { move, fastAttack, special, strongAttack, run };

    static Ref<Character> Hero();
    AIController& MentorBrain() const;
    Routine Open();
    void Advance(States from, States to);
    void ShowHint(Hint hint, float delay);
    void PointAt(Ref<SceneObject> target);
    void FreezeHero(bool frozen) const;
    void SilenceMentor();
    void OpenMentorsDialogue();
    void PlaceMentor(Vec2 position, float angle);

    void WatchAxe();
    void WatchRats(Objects& rats, States next);
    void WatchRunning();
    void WatchEquipping();
    void WatchBoss();
    void FinishRunLesson();
    bool WieldsAxe() const;
    bool AwaitsBoss() const { return state == States::TalkWithMentor2 || state == States::TalkWithMentorRunSuccess; }
    void WalkMentor(Vec2 destination, Vec2 facing, float sqrDistance);
    void LeadToStairs();

    // What happens on entering each state (location_manager_tutorial_light_states.cpp)
    void EnterInitialize();
    void EnterMoveToMe();
    void EnterFightLightStrike();
    void EnterReturnAfterLightStrike();
    void EnterGiveAxe();
    void EnterShowInventory();
    void EnterSelectAxe();
    void EnterEquipAxe();
    void EnterKillMobs();
    void EnterKillThisRats();
    void EnterKillRatsDone();
    void EnterKillThemAll();
    void EnterTalkWithMentor();
    void EnterBossStart();
    void EnterBossProcess();
    void EnterRun();

    void HideDisplay();
    void PutAxeFirst() const;
    static void AllowDiscarding(bool allowed);
    void BreakOpenLair();
    void SendMentorIntoBattle();
    void SlayBossSquad() const;
};

}  // namespace gloam
