// The class skills that the actors call.
#include "game/actors/controller.h"
#include "game/actors/creature.h"
#include "platform/animation/animator.h"

namespace gloam {

// TODO(combat): the shield buffs and the recall of a thrown shield.
void Controller::Block(bool press) {
    anim->SetBool("Block", press);
}

// TODO(combat): the class skills.
void Controller::AttackEvent(float) {}
void Controller::ArchEvent(float) {}
void Controller::HunterAttack() {}
void Controller::WizEvent(int) {}
void Controller::ShieldThrowReturns() {}
void Controller::ArchSpecial(bool) {}
void Controller::ChangeAlpha() {}
void Controller::AlphaOff() {}
void Controller::WizSpecial(bool) {}
void Controller::BersRotateAttackLoop(bool) {}
void Controller::BersSpecAddHP(float) {}

void Controller::CheckBerserkerSpecials(float hpMax) {
    _creature->CheckBerserkerSpecials(hpMax);
}

}  // namespace gloam
