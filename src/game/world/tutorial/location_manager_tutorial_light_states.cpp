// What each of the tutorial's lessons sets up as it begins.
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
#include "game/player/player_controller.h"
#include "game/player/player_input_manager.h"
#include "game/player/ui_arrow_to_target.h"
#include "game/ui/music_controller.h"
#include "game/ui/settings_manager.h"
#include "game/world/npc.h"
#include "game/world/tutorial/location_manager_tutorial_light.h"
#include "game/world/tutorial/tutorial_new.h"
#include "game/world_objects/container.h"
#include "game/world_objects/spawner.h"
#include "game/world_objects/uo_dialogue.h"
#include "game/world_objects/uo_door.h"
#include "platform/navigation/path_agent.h"
#include "platform/physics/physics.h"
#include "platform/render/sprite_renderer.h"
#include "platform/tiles/tile_layer.h"
#include "platform/widgets/widgets.h"

namespace gloam {
namespace {

using Script = LocationManager_TutorialLight;
using Music = MusicController::MUSIC_STATE;
using enum Script::QuestEventTypes;

constexpr int kIntroPages = 3;
constexpr float kMoveHintDelay = 2.6f;
constexpr float kHintDelay = 1.8f;
constexpr float kAxeHop = 0.15f;
constexpr Vec2 kHandBelow{0, -65};
constexpr Vec2 kHandAbove{0, 65};
constexpr float kHalfTurn = -180;
// Hit points the chest holds until EnterKillThemAll lowers them to kChestHealth, which keeps it
// from breaking easily before its lesson.
constexpr float kChestOutlastsRats = 100;
constexpr float kChestHealth = 3;

constexpr Vec2 kMentorInHall{65, 23};
constexpr float kMentorInHallAngle = -235;
constexpr float kMentorsSpeed = 4;
constexpr float kMentorsRestingSense = 1;
constexpr float kBossLockRange = 6;
constexpr float kLockRangeAfterBoss = 4;
constexpr int kBossNameColor = 2;

GameManager& Game() {
    return *GameManager::Instance;
}

void Show(const Script::Objects& objects, bool shown) {
    for (const Ref<SceneObject>& object : objects) object->SetActive(shown);
}

// The need for a key goes first, or OnUse would meet a door that still wants one. OnUse also shuts
// an open door, which is how EnterBossStart closes door4, so a door passed here is expected to be
// shut.
void UnlockAndUse(UO_Door& door) {
    door.ChangeNeedKeyState(false);
    door.OnUse();
}

// Waking does more than undo sleep: it also calls OverlapTargets and Staing and adds the brain to
// the game's mobs. Sleep returns before that, so a monster put to sleep by EnterBossStart is added
// when EnterBossProcess wakes it.
void SetAwake(AIController& brain, bool awake) {
    brain.SetEnabled(awake);
    brain.speed_modSlowly = awake ? 1 : 0;
    if (brain._ai) brain._ai->canMove = awake;
    if (!awake) return;
    brain.OverlapTargets(false);
    brain.Staing(1);
    Game().AddMob(&brain);
}

}  // namespace

// Every lesson takes the hint of the last one away.
void Script::ChangeState(States s) {
    // The new state is stored before the comparison, so the entry functions already run with state
    // equal to s. Entering the current state again, say KillMobs from KillMobs, returns here and
    // leaves the message and the scene alone.
    if (std::exchange(state, s) == s) return;
    tutorial->HideTutorialMessage();
    switch (s) {
        case States::Initialize: return EnterInitialize();
        case States::MoveToMe: return EnterMoveToMe();
        case States::FightLightStrike: return EnterFightLightStrike();
        case States::ReturnAfterLightStrike: return EnterReturnAfterLightStrike();
        case States::GiveAxe: return EnterGiveAxe();
        case States::EquipAxeShowInventory: return EnterShowInventory();
        case States::EquipAxeSelectAxe: return EnterSelectAxe();
        case States::EquipAxeEquip: return EnterEquipAxe();
        case States::KillMobs: return EnterKillMobs();
        case States::KillThisRats: return EnterKillThisRats();
        case States::KillRatsDONE: return EnterKillRatsDone();
        case States::KillThemAll2: return EnterKillThemAll();
        case States::TalkWithMentor2: return EnterTalkWithMentor();
        case States::KillBossStart: return EnterBossStart();
        case States::KillBossProcess: return EnterBossProcess();
        case States::RUN: return EnterRun();
        // TalkWithMentorRunSuccess, END and _default set nothing up; entering them only stores the
        // state and hides the message.
        default: return;
    }
}

void Script::EnterInitialize() {
    std::vector<std::string> pages;
    for (int page = 1; page <= kIntroPages; ++page)
        pages.push_back(Localize(Format("Dialogues/Tutorial/message_init{0}", page)));
    // Turning the last page calls EndOfTutorial, which adds one to the state: Initialize (0)
    // becomes MoveToMe (1), and EnterMoveToMe lets the hero go. The order of States therefore
    // matters.
    tutorial->ShowMessage(pages, true, true, true);
    HideDisplay();
    FreezeHero(true);

    Mentor->atFight = false;
    Mentor->RangeObj->SetActive(false);
    Mentor->WeaponRightHandSprite->SetEnabled(false);
    Mentor->GetComponent<Body>()->freezePosition = true;
    Dummy->faction = c::Factions::Human;
    door->ChangeNeedKeyState(true);
    chestWithShield->hp = kChestOutlastsRats;
    DisableBoss->SetActive(true);
    EnableBoss->SetActive(false);
    // The lessons have aims of their own, so the last rat of a room must not count as clearing a floor.
    Game().floorWasCleared = true;
    MusicController::Instance->ChangeState(Music::DUNGEON);
}

// The display starts hidden, and later lessons bring back what they teach: the fast attack in
// EnterFightLightStrike, the special one in EnterKillThemAll, the strong one in EnterBossProcess.
// A new part of the display has to be hidden here and shown by its lesson.
void Script::HideDisplay() {
    for (const Objects& buttons : {AtckSpd, AtckStr, AtckSpec}) Show(buttons, false);
    Show({Stick->Owner(), StatsAndInv, RightPanelHand, BossStats, QuestText->Owner()->Parent()}, false);
    Show({StickMask, SkillsMask, knobMask, StatsAndInvMask, RightUpMask}, false);
    ShowTutorialKnob(kNoKnob);
    arrow->needBeVisible = false;
    QuestText->SetText("");
    Widget::Of(StatsHeader)->offset = {};
}

void Script::EnterMoveToMe() {
    FreezeHero(false);
    NewAim("GoToMentor", GetQuest);
    // The method is found by its name, so renaming it means changing this string as well.
    Invoke("InvokeIfPlayerDontMove", kMoveHintDelay);
    if (Game().inputType() != InputTypes::STICK) return;
    Stick->EnableJoystick();
    Stick->UpdatePositioning();
}

void Script::EnterFightLightStrike() {
    Mentor->dialogueIndex = kAtDummy;
    Show(AtckSpd, true);
    CanUse_AttackSpd = true;
    NewAim("HitDummy", Other);
    ShowHint(Hint::fastAttack, kHintDelay);
    Dummy->faction = c::Factions::Monster;
    Dummy->lockAsTarget = true;
    PointAt(Dummy->Owner());

    Game().settings->main_autoTarget->isOn = Game().inputType() != InputTypes::PC;
    Game().settings->Main_OnChangeAutotarget();
    // EquipItem names no character, so the inventory is first pointed at the hero.
    Game().Inventory->SetCharacter(Hero());
    Game().Inventory->EquipItem(DefaultSword);
}

void Script::EnterReturnAfterLightStrike() {
    Mentor->dialogueIndex = kAfterDummy;
    PointAt({});
    NewAim("GoToMentor2", DoneQuest);
    Dummy->lockAsTarget = false;
}

void Script::EnterGiveAxe() {
    SilenceMentor();
    AxeDrop->Owner()->SetActive(true);
    AxeDrop->Init(kAxeHop);
    NewAim("TakeAxe", Other);
}

void Script::EnterShowInventory() {
    tutorial->ShowMessage({Localize("Dialogues/Tutorial/message_getAxe")}, false, true, true);
    Show({StatsAndInv, StickMask}, true);
    StatsAndInvMask->SetActive(false);
    ShowTutorialKnob(kBagKnob);
    tutorial->SetHandPosition(kHandBelow, 0);
    FreezeHero(true);
}

void Script::EnterSelectAxe() {
    ShowTutorialKnob(kSlotKnob);
    tutorial->SetHandPosition(kHandBelow, 0);
    FreezeHero(false);
    StickMask->SetActive(false);
    Show({RightUpMask, StatsAndInvMask}, true);
    // The mark sits on the first slot, so the axe has to be moved there.
    PutAxeFirst();
    // The drop and destroy buttons stay off until EnterKillMobs, so the axe cannot be lost through
    // them before it is equipped.
    AllowDiscarding(false);
}

// Finds the axe by name and swaps it with whatever is in the first slot: sword, empty, axe becomes
// axe, empty, sword. Null slots are passed over in the search.
void Script::PutAxeFirst() const {
    InventoryManager::Items& bag = Hero()->inventory;
    const auto axe =
        std::ranges::find_if(bag, [this](const auto& item) { return item && item->Name == AxeItem->Name; });
    // begin means the axe is already first, end that it is not in the bag; an empty bag gives
    // both. Without the check for end the swap would dereference it.
    if (axe == bag.begin() || axe == bag.end()) return;
    std::iter_swap(bag.begin(), axe);
    Game().Inventory->Redraw();
}

void Script::AllowDiscarding(bool allowed) {
    Game().Inventory->butDrop->interactable = Game().Inventory->butDestroy->interactable = allowed;
}

void Script::EnterEquipAxe() {
    AllowDiscarding(false);
    ShowTutorialKnob(kEquipKnob);
    // The hand now sits above its mark, so it is turned by half a circle to point the other way
    // than in the two lessons before.
    tutorial->SetHandPosition(kHandAbove, kHalfTurn);
    SkillsMask->SetActive(false);
    StickMask->SetActive(true);
    FreezeHero(true);
}

void Script::EnterKillMobs() {
    FreezeHero(false);
    Show({StickMask, RightUpMask, knobMask, StatsAndInvMask}, false);
    StatsAndInv->SetActive(true);
    ShowTutorialKnob(kKnobsDone);
    AllowDiscarding(true);
    Game().ChangeState(ScreenStates::GAME);
    // The talk ends at once if he is too far off, and the hero then needs to know where to go.
    QuestText->SetTerm("Quests/Tutorial/GoToMentor2");
    // The node has to be chosen before the dialogue opens, as the talk starts from dialogueIndex.
    Mentor->dialogueIndex = kAfterAxe;
    OpenMentorsDialogue();
}

void Script::EnterKillThisRats() {
    Mentor->dialogueIndex = kInCellar;
    NewAim("KillRats", GetQuest);
    UnlockAndUse(*door);
}

void Script::EnterKillRatsDone() {
    Mentor->dialogueIndex = kAfterCellar;
    NewAim("GoToMentor3", DoneQuest);
    PointAt(Mentor->Owner());
}

void Script::EnterKillThemAll() {
    Mentor->dialogueIndex = kInCrypt;
    NewAim("KillRats2", Other);
    Show(AtckSpec, true);
    CanUse_AttackSpec = true;
    ShowHint(Hint::special, kHintDelay);
    chestWithShield->hp = kChestHealth;
    UnlockAndUse(*door2);
}

void Script::EnterTalkWithMentor() {
    Mentor->dialogueIndex = kBeforeBoss;
    NewAim("GoToMentor4", Other);
    UnlockAndUse(*door3);
    PlaceMentor(kMentorInHall, kMentorInHallAngle);
    PointAt(Mentor->Owner());
}

void Script::EnterBossStart() {
    PointAt({});
    DisableBoss->SetActive(false);
    EnableBoss->SetActive(true);
    Game().BossArena = true;
    // The squad is put to sleep right after EnableBoss is switched on, so it waits until
    // EnterBossProcess wakes it. Monsters without an AIController are passed over.
    for (const Ref<SceneObject>& monster : BossSquad) {
        if (const Ref<AIController> brain = monster->GetComponent<AIController>()) SetAwake(*brain, false);
    }
    BreakOpenLair();
    // door4 is shut first and then made to need a key, which holds until EnterRun. A door already
    // shut is not used, since OnUse would open it.
    if (door4->opened) door4->OnUse();
    door4->ChangeNeedKeyState(true);
    UO->useDefRotation = false;

    Hero()->Player()->attackRotateRange = kBossLockRange;
    Hero()->Player()->playerTarget = Boss;
    FreezeHero(true);
    Show({BossStats, StickMask, StatsAndInvMask}, true);
    BossStatesName->SetText(Boss->creatureLocalizedName.Text());
    BossStatesName->color = Game().PIM->mobNameColor.at(kBossNameColor);
}

// The lair opens downwards, so its sides and its top are the walls that newly face floor.
void Script::BreakOpenLair() {
    const Vec2i low = wallTilesRemove_min, high = wallTilesRemove_max;
    Generation& generator = *_genManager->GEN;
    // Both corners are inclusive, and the loop runs one cell wider on the left, right and top.
    // With low (10, 5) and high (12, 6) it clears the 6 cells x 10 to 12, y 5 to 6, and adds 7
    // shadows: x 9 and 13 at y 6, and x 9 to 13 at y 7. The lowest row gets none at its sides.
    for (int y = low.y; y <= high.y + 1; ++y) {
        for (int x = low.x - 1; x <= high.x + 1; ++x) {
            if (x >= low.x && x <= high.x && y <= high.y) {
                tilemap_walls->SetTile({x, y}, {});
                // The wall's own shadow goes with its tile, or it would lie on open floor.
                generator.DestroyTile_Shadow(x, y);
            } else if (y > low.y) {
                Instantiate(_wallsAutotile->shadowsPrefab, Vec2(x, y), 0, tilemap_walls->Owner());
            }
        }
    }
    generator.StartDelayUpdateSoftShadows();
}

void Script::EnterBossProcess() {
    NewAim("QstSurvive", GetQuest);
    FreezeHero(false);
    Show({StickMask, StatsAndInvMask}, false);
    Show(AtckStr, true);
    CanUse_AttackStr = true;
    ShowHint(Hint::strongAttack, kHintDelay);
    Spawners->SetActive(true);
    for (const Ref<SceneObject>& monster : BossSquad) {
        if (const Ref<AIController> brain = monster->GetComponent<AIController>()) SetAwake(*brain, true);
    }
    SendMentorIntoBattle();
    MusicController::Instance->ChangeState(Music::BOSS);
}

// Without his collider nothing can find or hurt him. Switching him off and on makes his brain take up its senses.
void Script::SendMentorIntoBattle() {
    MentorBrain().speed_move = kMentorsSpeed;
    Mentor->GetComponent<CircleCollider>()->SetEnabled(false);
    Mentor->atFight = true;
    Mentor->RangeObj->SetActive(true);
    // atFight and RangeObj are set before he is switched off and on, so he comes back with both in
    // place.
    Mentor->Owner()->SetActive(false);
    Mentor->Owner()->SetActive(true);
    MentorBrain().OverlapTargets(false);
    MentorBrain().rigid->freezePosition = false;
    MentorBrain().rigid->freezeRotation = true;
    Mentor->WeaponRightHandSprite->SetEnabled(true);
}

void Script::EnterRun() {
    FileBasedPrefs::SetInt("tutorialCheck", 1);
    Hero()->Player()->attackRotateRange = kLockRangeAfterBoss;
    Widget::Of(StatsHeader)->offset = {};
    BossStats->SetActive(false);
    door4->ChangeNeedKeyState(false);
    UnlockAndUse(*door5);
    // Spawning stops before the slaying, so no fresh monster appears behind it.
    Spawners->SetActive(false);
    SlayBossSquad();
    MusicController::Instance->ChangeState(Music::DUNGEON);
    if (!stairs) stairs = Scene::FindWithTag("Stairs");
    PointAt(stairs);
    QuestText->SetTerm("Quests/Tutorial/GoToMentor3");

    Mentor->dialogueIndex = kAfterBoss;
    Mentor->atFight = false;
    Mentor->RangeObj->SetActive(true);
    Mentor->RangeObj->GetComponent<CircleCollider>()->SetRadius(kMentorsRestingSense);
    Mentor->WeaponRightHandSprite->SetEnabled(false);
    MentorBrain().OverlapTargets(false);
}

// Goes through the direct children of EnableBoss. A child with a Spawner has its spawned mobs
// killed and is then switched off; in any other active child a Mob is looked for and hit for its
// remaining HP.
void Script::SlayBossSquad() const {
    for (const Ref<SceneObject>& child : EnableBoss->Children()) {
        if (const Ref<Spawner> spawner = child->GetComponent<Spawner>()) {
            // The loop runs over a copy, so it stays valid even if a death changes mobsList.
            for (const Ref<SceneObject>& spawned : std::vector(spawner->mobsList)) {
                const Ref<Mob> mob = spawned && spawned->ActiveSelf() ? spawned->GetComponent<Mob>() : nullptr;
                // Damage equals the remaining HP, say 40 for a mob with 40 left, and ignores
                // shield and defence so that nothing is taken off it.
                if (mob)
                    mob->SetDamage({.dmg = mob->HP, .ignoreShield = true, .ignoreDefencePersent = kIgnoreAllDefence});
            }
            child->SetActive(false);
        } else if (const Ref<Mob> mob = child->ActiveSelf() ? child->GetComponentInChildren<Mob>() : nullptr) {
            mob->SetDamage({.dmg = mob->HP});
        }
    }
}

}  // namespace gloam
