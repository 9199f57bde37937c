// What each button does to a hero, and when it is ignored.
#include "game/actors/character.h"
#include "game/base/passive_skills_ui.h"
#include "game/base/so_skill.h"
#include "game/coop/chat_system.h"
#include "game/coop/creature_network_controller.h"
#include "game/core/game_manager.h"
#include "game/items/so_item_shield.h"
#include "game/items/so_item_weapon.h"
#include "game/player/character_stats_ui.h"
#include "game/player/key_binding.h"
#include "game/player/player_controller.h"
#include "game/player/player_input_manager.h"
#include "game/player/ui_right_top_bar.h"
#include "game/ui/death_screen_new.h"
#include "game/world/dialogue_system.h"
#include "game/world/tutorial/location_manager_tutorial_light.h"
#include "platform/animation/animator.h"

namespace gloam {
namespace {

using Classes = CharacterClasses;
using Tutorial = LocationManager_TutorialLight;

// By WeaponTypes: the attack of a hero who wields a weapon that is not of his class's kind.
constexpr std::array kForeignWeaponAttacks{attack::kWarriorSpeed1, attack::kArcherStrength1, attack::kWizardSpeed1,
                                           attack::kHunterSpeed1};
// By class.
constexpr std::array kSpecials{&Controller::Block,         &Controller::ArchSpecial,      &Controller::WizSpecial,
                               &Controller::HunterSpecial, &Controller::BersSpecFunction, &Controller::NecrSpecial};

// Null until a GameManager exists and has a hero to give. The overloads that take only the button
// pass it on unchecked, because the overloads that take a hero drop a null one.
Ref<Character> OwnHero() {
    return GameManager::Instance ? GameManager::Instance->Player_Mine() : nullptr;
}

// A true result also means that GameManager::Instance is set, which Roll and UseSlotButton rely on
// when they use it straight afterwards.
bool InPlay() {
    const Ref<GameManager> game = GameManager::Instance;
    return game && game->screenState == ScreenStates::GAME && !PlayerInputManager::IsInputTaken();
}

// Outside the tutorial every lesson counts as given, so the flag matters only in that location.
bool IsTaught(bool lessonGiven) {
    return GameManager::Instance->location != Locations::tutorial || lessonGiven;
}

// Attack indexes lie in blocks of kIndexesPerClass, in the order of CharacterClasses: the class
// with value 2 starts at 2 * kIndexesPerClass. Reordering the classes would shift every block.
int FirstAttackOf(const Character& hero) {
    return static_cast<int>(hero.charClass) * attack::kIndexesPerClass;
}

// An empty hand counts as the class's own weapon. Only then does the chosen speed variant matter;
// a foreign weapon has one fixed attack.
int BasicAttackOf(const Character& hero) {
    if (hero.Weapon && hero.Weapon->weaponType != hero.weaponType) {
        return kForeignWeaponAttacks.at(static_cast<int>(hero.Weapon->weaponType));
    }
    return FirstAttackOf(hero) + hero.Player()->ChosenVariant(SkillButton::speed);
}

bool DrainsLife(const Character& hero) {
    return hero.charClass == Classes::NECROM && hero.Player()->NecroSPD == NecromSkillSpeed::necrSpdHealth;
}

// Peers are told only by a connected hero who passes NetConfirm, but the drain itself is switched
// here in every case.
void Drain(Character& hero, bool press) {
    if (GameManager::isConnected() && hero.NetConfirm()) {
        hero.NetEntityCreature()->SendEvent_Attack(attack::kNecromancerDrain, press);
    }
    hero.Player()->Necr_AttackSpd_Health(press);
}

// An off-hand item of the Alternative class takes the button over: a crossbow shoots, and any
// other such item makes the press do nothing. Without one, the hero uses his class block plus
// kStrengthOffset plus the chosen variant, except the necromancer, who only sets an animation
// trigger, and only while staing is not 0.
void StartStrongAttack(Character& hero) {
    PlayerController& control = *hero.Player();
    if (hero.Shield && hero.Shield->itemClass == ItemsClasses::Alternative) {
        if (hero.Shield->type == SO_ItemShield::Types::CrossBow) control.Attack(attack::kHunterStrength1);
    } else if (hero.charClass != Classes::NECROM) {
        control.Attack(FirstAttackOf(hero) + attack::kStrengthOffset + control.ChosenVariant(SkillButton::strength));
    } else if (control.staing != 0) {
        control.anim->SetTrigger("hunterSpec");
    }
}

}  // namespace

bool PlayerInputManager::IsInputTaken() {
    return ChatSystem::IsFocused() || (PassiveSkillsUI::Instance && PassiveSkillsUI::Instance->IsActive());
}

void PlayerInputManager::Attack(Ref<Character> hero, bool press) {
    if (!hero || !InPlay()) return;
    if (!press) {
        // Releases come every frame, but the peers need to hear only of the one that ends a drain.
        if (DrainsLife(*hero) && std::exchange(draining_.at(hero->PlayerID()), false)) Drain(*hero, false);
        return;
    }

    // Set before the cooldown is checked, so a press that comes too early still counts as use.
    normalAttackWasUsed = true;
    PlayerController& control = *hero->Player();
    // An early press is dropped, not queued. With an attackCD of 0.5, an attack at 10.0 refuses
    // presses up to and including 10.5. Drain and ordinary attacks share this timer.
    if (Time::Now() <= control.nextAttack) return;
    // The drain is the skill's, whatever the hand holds.
    if (DrainsLife(*hero)) {
        // The mark lets the next release end the drain. That release clears it through
        // std::exchange, so a press followed by two releases calls Drain with true once and with
        // false once.
        draining_.at(hero->PlayerID()) = true;
        Drain(*hero, true);
    } else {
        control.Attack(BasicAttackOf(*hero));
    }
    control.nextAttack = Time::Now() + hero->attackCD;
}

void PlayerInputManager::Attack(bool press) {
    Attack(OwnHero(), press);
}

// InPlay must come before IsTaught, which uses GameManager::Instance without a check. A time scale
// of 0 drops releases as well as presses.
void PlayerInputManager::AttackStr(Ref<Character> hero, bool press) {
    if (!hero || !hero->alive || !InPlay() || Time::Scale() == 0 || !IsTaught(Tutorial::CanUse_AttackStr)) return;
    AttackStrChar(hero, press);
}

void PlayerInputManager::AttackStr(bool press) {
    AttackStr(OwnHero(), press);
}

void PlayerInputManager::AttackStrChar(Ref<Character> hero, bool press) {
    PlayerController& control = *hero->Player();
    // A press with attacks unlocked ends here. What falls through is a release, or a press during
    // a lock, and only a berserker with the rotating skill responds to those.
    if (press && !control.IsLockAttacks()) return StartStrongAttack(*hero);
    const bool spins = control.bersSkill_Strength == BerserkerSkillsStrength::bersStrRotate;
    if (hero->charClass == Classes::BERSERKER && spins) control.BersRotateAttackLoop(press);
}

// Letting go marks the reset for all entries at once; holding leaves the marks as they are.
void PlayerInputManager::StrAttackPress(bool held) {
    strAtck = held;
    if (!held) strAttackWasReset_.fill(true);
}

void PlayerInputManager::Block(Ref<Character> hero, bool press) {
    if (!hero || !hero->alive || !IsTaught(Tutorial::CanUse_AttackSpec)) return;
    // A screen may come up while the special is held, and must not swallow its release.
    if (!InPlay() && (press || !hero->Player()->blockWasPressed)) return;
    // A pad has two buttons for the special.
    if (KeyBinding::UsesGamepad() && press == hero->Player()->blockWasPressed) return;
    // Peers hear of the special here, not in BlockCharacter, so calling that method directly
    // changes only the local hero.
    if (GameManager::isConnected()) hero->NetEntityCreature()->SendEvent_AttackSpecial(press);
    BlockCharacter(hero, press);
}

void PlayerInputManager::Block(bool press) {
    Block(OwnHero(), press);
}

// A lent skill decides whose special runs: a hero of class 0 with a skill whose defaultClass has
// value 2 gets WizSpecial. The state is stored last, and Block compares the next press or release
// with it.
void PlayerInputManager::BlockCharacter(Ref<Character> hero, bool press) {
    PlayerController& control = *hero->Player();
    const Classes teacher = control.customSkill_Spec ? control.customSkill_Spec->defaultClass : hero->charClass;
    (control.*kSpecials.at(static_cast<int>(teacher)))(press);
    control.blockWasPressed = press;
}

void PlayerInputManager::Roll(Ref<Character> hero) {
    if (!hero || !InPlay() || GameManager::Instance->veterans <= 0) return;
    if (hero->Player()->IsActiveAndEnabled()) hero->Player()->Roll();
}

void PlayerInputManager::Roll() {
    Roll(OwnHero());
}

// Neither form asks InPlay, so targets are also updated while a screen or the chat has the input.
void PlayerInputManager::UpdateTarget(Ref<Character> hero) {
    if (hero) hero->Player()->UpdTarget();
}

void PlayerInputManager::UpdateTarget(Vec2 offset) {
    if (const Ref<Character> hero = OwnHero()) hero->Player()->UpdTarget(offset);
}

void PlayerInputManager::UseSlotButton(int playerID, int index) {
    if (!InPlay() || (DeathScreenNew::Instance && DeathScreenNew::Instance->IsShowed())) return;
    // In a conversation the number keys choose an answer.
    if (DialogueSystem::IsTalkingTo(playerID)) return;
    const Ref<Character> hero = GameManager::Instance->Player_Mine(playerID);
    if (!hero || hero->HP <= 0) return;
    hero->UseQuickSlot(index);
    // Using an item may change what the row has to show, so it is refreshed at once.
    UpdateSlots(hero);
}

// The test for a hero also proves that GameManager::Instance is set before the loop uses it.
void PlayerInputManager::SaveCurUsableIndex() {
    if (!OwnHero()) return;
    for (const Ref<Character>& hero : GameManager::Instance->Player_Local()) hero->SaveCurUsableIndex();
}

void PlayerInputManager::InteractObject(int playerID) {
    if (Time::Scale() != 0 && InPlay()) PanelOf(playerID)->Btn_UseObject(true);
}

// Unlike the start, the finish has no conditions, so a hold begun in play still ends after a
// screen opens or time stops.
void PlayerInputManager::InteractObjectFinish(int playerID) {
    PanelOf(playerID)->Btn_UseObject(false);
}

// The index only chooses whose RT_pressed is read; while that is set, the step is ignored. The bar
// is the same for both players.
void PlayerInputManager::StepTopBar(int playerIndex, int step) {
    if (!InPlay() || KeyBinding::Instance->InputData(playerIndex).RT_pressed) return;
    RightTopBar->StepTab(step);
}

}  // namespace gloam
