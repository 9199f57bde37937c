/*
 * Remembers the first character to use the bag and restores him a little on each OnStay.
 */
#include "game/world_objects/uo_sleeping_bag.h"

#include "game/actors/character.h"
#include "game/actors/creature.h"
#include "game/core/game_manager.h"
#include "game/world_objects/iuo.h"

namespace gloam {
namespace {

constexpr float kRestPerStep = 0.1f;
constexpr int kStepsPerHeal = 25;  // every heal shows a number and makes a sound

}  // namespace

REFLECT(UO_SleepingBag, IUO) {}

bool UO_SleepingBag::Condition(Ref<Creature> t) {
    const Ref<Character> hero = t.As<Character>();
    return hero && !GameManager::Instance->InBattle(hero);
}

void UO_SleepingBag::OnUse() {
    FindUser();
    if (!_sleepingCharacter) _sleepingCharacter = target.As<Character>();
}

void UO_SleepingBag::OnStay() {
    if (!_sleepingCharacter) return;
    // Heals 0.1 * 25 = 2.5 on every 25th step. The counter also runs on at full health, so the
    // first heal after a wound may come sooner than 25 steps.
    if (++stepsRested_ % kStepsPerHeal == 0 && _sleepingCharacter->HP < _sleepingCharacter->HP_max()) {
        _sleepingCharacter->AddHP(kRestPerStep * kStepsPerHeal);
    }
    _sleepingCharacter->SetST_cur(_sleepingCharacter->ST + kRestPerStep);
}

}  // namespace gloam
