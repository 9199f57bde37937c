#include "game/world_objects/uo_ressurect_creature.h"

#include <utility>

#include "game/actors/character.h"
#include "game/actors/creature.h"
#include "game/core/game_manager.h"
#include "game/core/locations.h"
#include "game/world_objects/iuo_press.h"
#include "game/world_objects/usable_object.h"

namespace gloam {
namespace {

constexpr float kRevivedHealth = 0.5f;
constexpr float kShareOfHelpersHealth = 0.5f;

}  // namespace

REFLECT(UO_RessurectCreature, IUOPress) {
    FIELDS(parentCreature);
}

bool UO_RessurectCreature::Condition(Ref<Creature> t) {
    const bool canHelp = t.As<Character>() && t != parentCreature && t->faction == parentCreature->faction &&
                         !parentCreature->alive && GameManager::Instance->location != Locations::_treasury;
    if (!canHelp) _pressed = false;
    return canHelp;
}

void UO_RessurectCreature::OnUse() {
    if (!FindUser()) return;
    const Ref<Character> fallen = parentCreature.As<Character>();
    fallen->AddHP(fallen->HP_max() * kRevivedHealth);
    fallen->alive = true;
    fallen->SetGhostState();
    target->SetDamage({.dmg = target->HP * kShareOfHelpersHealth,
                       .critical = 0,
                       .notPlayerDamage = true,
                       .ignoreShield = true,
                       .ignoreDefencePersent = kIgnoreAllDefence});
    // The companion stands again: a second hold would only cost the helper half of his health once more.
    if (UO) UO->WithdrawButton();
}

// A helper who stands by as the companion falls is offered the revival at once, without stepping out and back in.
void UO_RessurectCreature::OnPhysicsStep() {
    const bool fallen = parentCreature && !parentCreature->alive;
    if (fallen && !std::exchange(fallen_, true) && UO) UO->OfferAgain();
    if (!fallen) fallen_ = false;
    IUOPress::OnPhysicsStep();
}

}  // namespace gloam
