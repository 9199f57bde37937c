#include "game/coop/boss_network_ctrl_pumpkinhead.h"
#include "game/actors/creature.h"
#include "game/ai/bosses/boss_ai_m_pumpkin_head.h"
#include "game/coop/creature_network_controller.h"
#include "game/net_schema/net_events.h"
#include "platform/animation/animator.h"

namespace gloam {

namespace {

struct Attack {
    std::string_view trigger;
    std::optional<float> pace{};
    bool roots = false;
    bool braces = false;  // the body stops being pushed about while it lasts
    float cooldowns = 0;  // until the next attack, as a multiple of the boss's cooldown
};

// The body type that a bracing boss takes.
constexpr int kBracedBody = 2;

// Peers name an attack by its place here, counted from 1.
constexpr Attack kAttacks[] = {
    {"changePhase_Killer", 1.2f},
    {"atckSpikes", 1.25f},
    {"pumpkins", 1},
    {"atckStr2"},
    {"atckStr"},
    {"atckKick"},
    {"atckShake"},
    {"dushBackArch"},
    {"dushBack"},
    {.trigger = "atckKus", .roots = true, .braces = true, .cooldowns = 3},
    {.trigger = "atckFire", .roots = true, .braces = true, .cooldowns = 2},
    {.trigger = "atckArchMulti", .roots = true},
    {"atckArchPumpk"},
    {"atckArch"},
    {"atckDist2"},
    {"atckDist"},
    {"atck360", 1.25f},
};
constexpr int kChangeOfPhase = 1;
// A copy that sees the change of shape waits this long before it may strike, and then strikes more often.
constexpr float kRestAfterChange = 5;
constexpr float kCooldownAfterChange = 0.8f;

}  // namespace

REFLECT(BossNetworkCtrl_Pumpkinhead, NetBehaviour) {}

void BossNetworkCtrl_Pumpkinhead::OnEnable() {
    boss = GetComponent<BossAI_M_PumpkinHead>();
}

void BossNetworkCtrl_Pumpkinhead::OnAttached() {
    OnEnable();
    State().SetAnimator(GetComponent<Animator>());
    if (IsOwner()) {
        State().Lvl = GetComponent<Creature>()->lvl;
    } else {
        State().AddCallback("Lvl", [this] { TakeLevel(); });
        boss->Initialize();
    }
    boss->ChangeControlled(IsOwner());
}

// The row holds up to 256, and at its top it yields to the monster's stats, which hold the level beyond it. Whichever
// of the two arrives last, the copy shows the level that its owner set.
void BossNetworkCtrl_Pumpkinhead::TakeLevel() {
    const int row = State().Lvl();
    const int most = static_cast<int>(IBossState_Pumpkinhead::LvlRow.range.max);
    const int published = LevelSent(State().MobStats);
    GetComponent<Creature>()->lvl = row == most && published > most ? published : row;
}

void BossNetworkCtrl_Pumpkinhead::SendAttackEvent(std::string_view attackID) {
    if (!IsOwner()) return;
    const Attack* attack = std::ranges::find(kAttacks, attackID, &Attack::trigger);
    const int index = attack == std::end(kAttacks) ? 0 : static_cast<int>(attack - kAttacks) + 1;
    const auto event = AttackEvent_BossAttack::Create(Entity());
    // A blow that is lost is only not seen, but a peer that missed the change of shape would fight the first one on.
    if (index == kChangeOfPhase) event->address.reliability = EventReliability::ReliableOrdered;
    event->Post(index);
}

void BossNetworkCtrl_Pumpkinhead::OnEvent(const AttackEvent_BossAttack& event) {
    const int index = event.attackIndex();
    if (!IsFromRemoteOwner(event) || index < 1 || index > std::ssize(kAttacks)) return;
    const Attack& attack = kAttacks[index - 1];
    if (attack.roots) boss->Staing(0);
    if (attack.braces) boss->ChangeRigidType(kBracedBody);
    boss->anim->SetTrigger(attack.trigger);
    boss->speed_mod = attack.pace.value_or(boss->speed_mod);
    if (attack.cooldowns > 0) boss->nextAttack = Time::Now() + attack.cooldowns * boss->_creature->attackCD;
    if (index == kChangeOfPhase) FollowChangeOfPhase();
}

// The owner decides the rest of the change itself; a copy takes on the new shape, its name and its pace.
void BossNetworkCtrl_Pumpkinhead::FollowChangeOfPhase() {
    using enum BossAI_M_PumpkinHead::Phases;
    boss->phase = boss->BossType;
    boss->nextAttack = Time::Now() + kRestAfterChange;
    Creature& creature = *boss->_creature;
    creature.attackCD *= kCooldownAfterChange;
    if (boss->phase == Hunter) creature.creatureID = "pumpkin_head_hunter";
    if (boss->phase == Killer) creature.creatureID = "pumpkin_head_killer";
    boss->NameAfterPhase();
}

}  // namespace gloam
