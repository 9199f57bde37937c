/*
 * Drives a guided tutorial as a state machine. Methods reachable by name from the scene move it
 * on, while the physics step and the frame watch the hero, the rats, the inventory and the boss
 * for the conditions that end a step. Callbacks such as YouCanRUN and EndBattle check the state
 * first, so a call out of turn does nothing. The running lesson is tracked by flags beside the
 * state, because it can end by running, by reaching the mentor or by meeting the boss.
 */
#include "game/world/tutorial/location_manager_tutorial_light.h"

#include "game/actors/character.h"
#include "game/ai/ai_controller.h"
#include "game/core/file_based_prefs.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/generation/dressing/by_location.h"
#include "game/generation/generation.h"
#include "game/generation/generation_manager.h"
#include "game/items/inventory_manager.h"
#include "game/items/item_drop.h"
#include "game/items/so_item_weapon.h"
#include "game/player/apex_joystick.h"
#include "game/player/camera_controller.h"
#include "game/player/character_stats_ui.h"
#include "game/player/key_binding.h"
#include "game/player/key_icons.h"
#include "game/player/player_controller.h"
#include "game/player/player_input_manager.h"
#include "game/player/ui_arrow_to_target.h"
#include "game/ui/interface_sound.h"
#include "game/world/dialogue_system.h"
#include "game/world/npc.h"
#include "game/world/tutorial/tutorial_new.h"
#include "game/world_objects/container.h"
#include "game/world_objects/uo_dialogue.h"
#include "game/world_objects/uo_door.h"
#include "game/world_objects/usable_object.h"
#include "platform/render/sprite.h"
#include "platform/tiles/tile_layer.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using Script = LocationManager_TutorialLight;
using KeyID = KeyIconData::KeyID;

constexpr Vec2 kStart{22.5f, 15};
constexpr Vec2 kMentorInShrine{36.5f, 38.65f};
constexpr float kMentorInShrineAngle = -80;
constexpr Vec2 kMentorsExit{72.5f, 24.5f};

// Compared with squared lengths, which saves a square root and allows for rounding where an exact
// zero would not.
constexpr float kSqrNothing = 1e-10f;
constexpr float kHealthThatIsRestored = 10;
constexpr float kDamageToDummy = 9;
constexpr float kSqrArrowFrom = 1.5f;
// Thresholds named kSqr are squared distances: 3 here means about 1.73 units.
constexpr float kSqrMentorFollowsFrom = 3;
constexpr float kSqrAtStairs = 1;
constexpr float kForgetSeconds = 0.1f;
constexpr float kRunHandDelay = 0.3f;

constexpr float kRumble = 0.35f;  // both its seconds and its strength
constexpr float kRumbleLead = 0.2f;
constexpr Vec2 kViewOfBoss{2, -1};
constexpr float kFlightShare = 0.1f;
constexpr float kViewSeconds = 1;
constexpr float kSecondsToSpeak = 0.8f;

struct HintText {
    const char* term;
    KeyID button;
    const char* action;  // none for walking, which has four keys
};
// ShowHint indexes this table with the number of a Hint, so the rows must keep the order of that
// enum.
constexpr HintText kHints[] = {
    {"PressMove", KeyID::LeftStick, nullptr},
    {"PressAttackSpd", KeyID::Btn_X, "AttackMain"},
    {"PressAttackSpec", KeyID::Btn_B, "AttackSpecial"},
    {"PressAttackStr", KeyID::Btn_Y, "AttackPower"},
    {"PressSprint", KeyID::L2, "ActionRun"},
};

// A button without a title of its own is shown by its icon, through a sprite tag in the text.
std::string PadControlText(KeyID button) {
    const std::string title = KeyBinding::GetButtonTitle(button);
    return title.empty() ? Format("<sprite name={0}>", KeyIconsContainer::GetKeyIcon(button)->AssetName()) : title;
}

std::string KeyText(const char* action) {
    if (action) return KeyCaption::Of(action);
    return Format("{0} {1} {2} {3}", KeyCaption::Of("MoveVertical"), KeyCaption::Of("MoveHorizontal", true),
                  KeyCaption::Of("MoveVertical", true), KeyCaption::Of("MoveHorizontal"));
}

GameManager& Game() {
    return *GameManager::Instance;
}

const InputData& Controls() {
    return KeyBinding::Instance->InputData(0);
}

bool IsThere(Ref<SceneObject> object) {
    return object && object->ActiveInHierarchy();
}

bool IsMoving(const Character& hero) {
    return hero.Player()->Direction().SqrLength() >= kSqrNothing;
}

}  // namespace

REFLECT_ENUM(LocationManager_TutorialLight::States, Initialize, MoveToMe, FightLightStrike, ReturnAfterLightStrike,
             GiveAxe, EquipAxeShowInventory, EquipAxeSelectAxe, EquipAxeEquip, KillMobs, KillThisRats, KillRatsDONE,
             KillThemAll2, TalkWithMentor2, TalkWithMentorRunSuccess, KillBossStart, KillBossProcess, RUN, END,
             _default);

REFLECT(LocationManager_TutorialLight, ScriptManager) {
    FIELDS(Stick, AtckSpd, AtckStr, AtckSpec, StatsAndInv, StatsHeader, RightPanelHand, BossStats, StickMask,
           SkillsMask, StatsAndInvMask, RightUpMask, knobMask, knobObjects, DISABLE_ME, BossStatesHPs, BossStatesName,
           QuestText, tutorial, arrow);
    FIELDS(Mentor, Dummy, door, door2, door3, door4, door5, chestWithShield, AxeDrop, AxeItem, DefaultSword, Rats,
           Rats2, BossSquad, Boss, EnableBoss, DisableBoss, Spawners, MentorHelpTable, stairs);
    FIELDS(tilemap_walls, wallTilesRemove_min, wallTilesRemove_max, _genManager, _wallsAutotile, defSpeed, state);
    METHODS(MentorMoveToMe, ChangeStateToAttackSpeed, MentorDropAxe, KillRats, TeleportMentor_1, MentorOpenDoorRats_2,
            YouCanRUN, TalkWithMentorBeforeBattle, ShowBoss, StartBattle, EndBattle, ShowRightPanelHand,
            InvokeIfPlayerDontMove);
}

// Null until the game manager and its character exist; Open waits for that, and both update
// methods return early.
Ref<Character> Script::Hero() {
    return GameManager::Instance ? Game().Player_Mine() : nullptr;
}

AIController& Script::MentorBrain() const {
    return *Mentor->GetComponent<AIController>();
}

void Script::OnCreate() {
    // Neither update switch has a case for this state, so no step is watched before Open enters
    // Initialize.
    state = States::_default;
    UO = Mentor->GetComponentInChildren<UO_Dialogue>();
    MentorHelpTable->SetActive(false);
    FileBasedPrefs::SetInt("curChar", static_cast<int>(CharacterClasses::WARRIOR));
    CanUse_AttackSpd = CanUse_AttackSpec = CanUse_AttackStr = false;
}

Routine Script::Open() {
    _genManager->GEN->UpdateSoftShadows();
    _wallsAutotile->GenerateShadowsLayer();
    while (!Hero()) co_await PhysicsStep();
    ChangeState(States::Initialize);
    for (const Ref<SceneObject>& object : DISABLE_ME) object->SetActive(false);
    // The inventory is emptied one physics step after Initialize is entered, so whatever the hero
    // holds by then goes too.
    co_await PhysicsStep();
    Hero()->inventory.clear();
}

// Ignores the call unless the script stands at the expected step, so a repeated answer cannot
// throw it back.
void Script::Advance(States from, States to) {
    if (state == from) ChangeState(to);
}

void Script::NewAim(std::string_view aim, QuestEventTypes type) {
    // The sounds must keep the order of QuestEventTypes, whose number picks one; at() throws for a
    // value beyond the three.
    const std::array sounds{Game().ShowQuestNameSound_Get, Game().ShowQuestNameSound_Done, Game().ShowQuestNameSound};
    const std::string term = Format("Quests/Tutorial/{0}", aim);
    Game().ShowMessage(Localize(term), sounds.at(static_cast<int>(type)));
    QuestText->SetTerm(term);
    QuestText->Owner()->Parent()->SetActive(true);
}

// The hand goes with the mark that is shown.
void Script::ShowTutorialKnob(int index) {
    // An index that matches no mark hides them all. With kKnobsDone they are also destroyed and
    // the list is emptied, so no mark may be indexed afterwards.
    for (int knob = 0; knob < Count(knobObjects); ++knob) {
        knobObjects[knob]->SetActive(knob == index);
        if (knob == index) tutorial->Hand->SetParent(knobObjects[knob], Keep::LocalPose);
        if (index == kKnobsDone) Destroy(knobObjects[knob]);
    }
    if (index == kKnobsDone) knobObjects.clear();
}

void Script::ShowHint(Hint hint, float delay) {
    // The hints name keys or pad buttons, which a touch screen does not have.
    if (IsTouch(Game().inputType())) return;
    const auto& [term, button, action] = kHints[static_cast<int>(hint)];
    const bool pad = Game().inputType() == InputTypes::GAMEPAD;
    // The term ends in the kind of device, as in "Quests/Tutorial/PressSprint_GamePad", and the
    // control's name then fills the KEY slot of that text.
    const std::string text = Localize(Format("Quests/Tutorial/{0}_{1}", term, pad ? "GamePad" : "PC"));
    const std::string control = Format("<color=#ffd25a>{0}</color>", pad ? PadControlText(button) : KeyText(action));
    tutorial->ShowTutorialMessage(FillSlot(text, "KEY", control), delay);
}

void Script::PointAt(Ref<SceneObject> target) {
    arrow->ChangeTarget(target, false, kSqrArrowFrom);
}

// Releasing the hero sets defSpeed, not the speed he had before, so a change made while he was
// frozen is lost.
void Script::FreezeHero(bool frozen) const {
    Hero()->Player()->speed_move = frozen ? 0 : defSpeed;
}

// Until the script next makes him speak.
void Script::SilenceMentor() {
    UO->CloseDialogue();
    UO->UO->SetEnabled(false);
    UO->UO->WithdrawButton();
}

void Script::OpenMentorsDialogue() {
    // SilenceMentor may have switched the usable object off, so it is switched on before the talk
    // is started from code.
    UO->UO->SetEnabled(true);
    UO->target = Hero();
    UO->OnUse();
}

void Script::PlaceMentor(Vec2 position, float angle) {
    Mentor->Owner()->SetPosition(position);
    Mentor->Owner()->SetAngle(angle);
    // Read after the new angle is set, so that the mentor's default facing is the new one.
    UO->defaulRotation = Mentor->Owner()->Right();
    MentorBrain().ResetTarget(kForgetSeconds);
}

void Script::MentorMoveToMe() {
    if (state == States::MoveToMe) OpenMentorsDialogue();
}

void Script::ChangeStateToAttackSpeed() {
    Advance(States::MoveToMe, States::FightLightStrike);
}

void Script::MentorDropAxe() {
    Advance(States::ReturnAfterLightStrike, States::GiveAxe);
}

void Script::TeleportMentor_1() {
    PlaceMentor(kMentorInShrine, kMentorInShrineAngle);
    MentorHelpTable->SetActive(true);
    door->OnUse();
}

void Script::YouCanRUN() {
    if (state != States::TalkWithMentor2) return;
    if (!IsTouch(Game().inputType())) {
        ShowHint(Hint::run, 0);
        // With keys or a pad, this flag makes WatchRunning look at the run button.
        canMeRun = true;
        return;
    }
    // The delay leaves a moment in which the lesson can already end; FinishRunLesson cancels this
    // call by the same name.
    Invoke("ShowRightPanelHand", kRunHandDelay);
    tutorial->ShowMessage({Localize("Dialogues/Tutorial/message_runToMentor")}, false, false, false);
    StickMask->SetActive(false);
    Game().PIM->PanelOf(0)->ActivateUseObjectButton({}, "");
}

void Script::ShowRightPanelHand() {
    RightPanelHand->SetActive(true);
    RunTutorial = true;
}

void Script::FinishRunLesson() {
    // Without this, a lesson ended within 0.3 seconds would still bring up the hand and set
    // RunTutorial again.
    CancelInvoke("ShowRightPanelHand");
    tutorial->HideTutorialMessage();
    // Ending the lesson clears what either kind of input set up, so callers need not know which
    // one was in use.
    tutorial->RequestMessage(true);
    RightPanelHand->SetActive(false);
    canMeRun = RunTutorial = false;
}

// A hero who walked all the way is let off the lesson, whose page would otherwise end the fight when it closed.
void Script::TalkWithMentorBeforeBattle() {
    if (!AwaitsBoss()) return;
    FinishRunLesson();
    OpenMentorsDialogue();
}

Routine Script::ShowBoss() {
    if (!AwaitsBoss()) co_return;
    const Ref<CameraController> cameras = CameraController::Instance;
    // The lesson and the mentor's current talk are closed before the camera leaves, and the state
    // changes before the first wait, so the later steps run with the boss scene already begun.
    FinishRunLesson();
    SilenceMentor();
    ChangeState(States::KillBossStart);
    cameras->Shake(0, kRumble, kRumble, true);
    co_await RealSeconds(kRumbleLead);
    cameras->ShowPoint(Boss->Position2D() + kViewOfBoss, kFlightShare, kViewSeconds);
    // The talk opens 0.8 seconds after the camera is sent off.
    co_await RealSeconds(kSecondsToSpeak);

    cameras->useBossArenaOffset = true;
    // Chosen before the dialogue opens, so that the mentor speaks the lines for the boss.
    Mentor->dialogueIndex = kAtBoss;
    OpenMentorsDialogue();
    // However the talk ends, the hero must not be left rooted to the spot.
    while (DialogueSystem::Instance->show) co_await NextFrame();
    StartBattle();
}

void Script::EndBattle() {
    if (state != States::RUN) return;
    Mentor->dialogueIndex = kFarewell;
    SilenceMentor();
    UO->SetEnabled(false);
    NewAim("QstGoCatacombs", QuestEventTypes::DoneQuest);
    // Assigned directly, without ChangeState; from the next physics step on, the mentor is led to
    // the stairs.
    state = States::END;
}

void Script::InvokeIfPlayerDontMove() {
    // A squared distance below the tiny threshold means the hero still stands on kStart, so that
    // constant must match where he is placed.
    if (state != States::MoveToMe || SqrDistance(Hero()->Position2D(), kStart) >= kSqrNothing) return;
    ShowHint(Hint::move, 0);
    // Tells OnPhysicsStep to take the hint away at the first movement.
    wsad = true;
}

void Script::OnPhysicsStep() {
    const Ref<Character> hero = Hero();
    if (!hero) return;
    // Runs before the state is looked at, so a hero at 10 health or less is healed in every step
    // of the tutorial.
    if (hero->HP <= kHealthThatIsRestored) Game().HealMe(hero);

    switch (state) {
        case States::MoveToMe:
            if (!wsad || !IsMoving(*hero)) break;
            tutorial->HideTutorialMessage();
            wsad = false;
            break;
        case States::FightLightStrike:
            // The lesson needs 9 damage, not a kill: a dummy with 50 health passes it at 41.
            if (Dummy->HP <= Dummy->HP_max() - kDamageToDummy) ChangeState(States::ReturnAfterLightStrike);
            break;
        case States::GiveAxe: return WatchAxe();
        case States::KillThisRats: return WatchRats(Rats, States::KillRatsDONE);
        case States::KillThemAll2: return WatchRats(Rats2, States::TalkWithMentor2);
        case States::RUN: {
            const float sqrDistance = SqrDistance(Mentor->Position(), hero->Position());
            if (sqrDistance > kSqrMentorFollowsFrom) WalkMentor(hero->Position2D(), hero->Position2D(), sqrDistance);
            break;
        }
        case States::END: return LeadToStairs();
        default: break;
    }
}

// Compares names, so another item object with the axe's name counts as well.
bool Script::WieldsAxe() const {
    return Hero()->Weapon && Hero()->Weapon->Name == AxeItem->Name;
}

// An axe that was sold on the spot leaves nothing to teach.
void Script::WatchAxe() {
    InventoryManager& screen = *Game().Inventory;
    // An axe already in hand is taken off, so that there is something to equip in the lesson; the
    // inventory is then checked afresh.
    if (!Hero()->InventoryContainsItem(AxeItem) && WieldsAxe()) {
        screen.UnequipItem(EquipmentSlots::Weapon);
        screen.selectedIndex = 0;
    }
    // While the axe still lies on the ground neither branch applies, and the script keeps waiting.
    if (Hero()->InventoryContainsItem(AxeItem)) {
        ChangeState(States::EquipAxeShowInventory);
    } else if (!AxeDrop || !IsThere(AxeDrop->Owner())) {
        ChangeState(States::KillMobs);
    }
}

void Script::WatchRats(Objects& rats, States next) {
    // Rats that were destroyed and rats that were hidden both count as gone, and they leave the
    // script's own list for good.
    std::erase_if(rats, std::not_fn(IsThere));
    // The arrow moves to the next rat left, or is cleared. This comes before the state change, so
    // it cannot undo an arrow set by the next state.
    PointAt(rats.empty() ? nullptr : rats.front());
    if (rats.empty()) ChangeState(next);
}

void Script::WalkMentor(Vec2 destination, Vec2 facing, float sqrDistance) {
    MentorBrain().MoveMain(destination, sqrDistance, false);
    MentorBrain().RotateTo(facing);
}

void Script::LeadToStairs() {
    // The mentor waits while he has a target. Once hidden he fails the first test, so the stairs
    // sound is played a single time.
    if (!IsThere(Mentor->Owner()) || MentorBrain().HasTarget()) return;
    const float sqrDistance = SqrDistance(Mentor->Position(), stairs->Position());
    // He walks towards kMentorsExit but is measured against the stairs, so the exit point must lie
    // within one unit of them.
    if (sqrDistance > kSqrAtStairs) return WalkMentor(kMentorsExit, stairs->Position2D(), sqrDistance);
    Mentor->Owner()->SetActive(false);
    PlayInterfaceSound(Game().UseStairsSFX);
}

void Script::OnFrame() {
    if (!Hero()) return;
    // Outside the switch, because the running lesson depends on its flags and not on one state.
    WatchRunning();
    switch (state) {
        case States::EquipAxeShowInventory:
            if (Game().screenState != ScreenStates::INVENTORY) break;
            Time::SetScale(1);
            tutorial->RequestMessage(true);
            Game().Inventory->OnSlotDown(0);
            break;
        case States::EquipAxeSelectAxe:
            if (Game().Inventory->selectedIndex == 0) ChangeState(States::EquipAxeEquip);
            break;
        case States::EquipAxeEquip: return WatchEquipping();
        case States::KillThemAll2:
            // Using the special attack shows that the hint was understood, so it is taken away.
            if (Controls().WasPressed.Btn_AttackSpecial.triggered) tutorial->HideTutorialMessage();
            break;
        case States::KillBossProcess: return WatchBoss();
        default: break;
    }
}

void Script::WatchRunning() {
    // The lesson reads the run button after a key or pad hint, and the hero's own run flag after
    // the touch page. Movement is needed too, so holding run while standing does not finish it.
    const bool runs = canMeRun ? Controls().runButtonPressed : RunTutorial && Hero()->Player()->run;
    if (runs && IsMoving(*Hero())) FinishRunLesson();
}

// The lesson also ends when the axe was thrown away, and points the way back when the inventory was closed.
void Script::WatchEquipping() {
    if (WieldsAxe() || !Hero()->InventoryContainsItem(AxeItem)) return ChangeState(States::KillMobs);
    const bool open = Game().screenState == ScreenStates::INVENTORY;
    StatsAndInvMask->SetActive(open);
    // Changes the mark when the inventory opens or closes, instead of attaching the hand again in
    // every frame.
    if (!knobObjects[open ? kEquipKnob : kBagKnob]->ActiveSelf()) ShowTutorialKnob(open ? kEquipKnob : kBagKnob);
    if (!open) return;

    InventoryManager& screen = *Game().Inventory;
    PutAxeFirst();
    // Selects the axe's slot again whenever the player picks another item or the equip button is
    // not on offer, so the lesson cannot wander off.
    if (screen.selectedIndex != 0 || !InventoryManager::IsOffered(screen.butEquip)) screen.OnSlotDown(0);
    AllowDiscarding(false);
}

void Script::WatchBoss() {
    if (Controls().WasPressed.Btn_AttackPower.triggered) tutorial->HideTutorialMessage();
    // Health below one point counts as defeat, and the bars are left as they were.
    if (Boss->HP < 1) return ChangeState(States::RUN);
    for (const Ref<Image>& bar : BossStatesHPs) bar->fillAmount = Boss->HP / Boss->HP_max();
}

}  // namespace gloam
