// Being knocked back, and knocking others back by dashing into them.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/player/player_controller.h"
#include "game/world/tower_mod.h"
#include "game/world_objects/container.h"
#include "platform/animation/animator.h"
#include "platform/common/scope_exit.h"

namespace gloam {
namespace {

constexpr float kPushSeconds = 0.12f;
constexpr float kBackwardsSpeed = 5;
constexpr float kWallTestFromStrength = 0.5f;
constexpr float kRamStrength = 0.5f;

bool MonstersStandFirm() {
    return TowerMod::isActive(TowerMod::ModTypes::DisableMonstersPush);
}

bool IsHostileMonster(const Creature& creature) {
    return creature.AsMob() && creature.faction != c::Factions::Human;
}

}  // namespace

void Controller::PushMeFromPoint(Vec2 point, float str) {
    // Pushing needs a dynamic body and a living, active actor. Bosses are left out by the next
    // test.
    if (!rigid || !rigid->IsDynamic() || !Owner()->ActiveInHierarchy() || _creature->HP <= 0) return;
    if (!dynamic_cast<BossAI*>(this)) PushMeFromPointRPC(point, str);
}

void Controller::PushMeFromPointRPC(Vec2 point, float str) {
    if (MonstersStandFirm()) {
        if (IsHostileMonster(*_creature)) return;
        // While monsters stand firm, everyone else is pushed twice as hard.
        str *= 2;
    }
    // Only strong pushes look for an obstacle, judged after the doubling. With a strength of 0.5
    // and a source 2 units away, the spot tested lies 1 unit further on.
    if (str >= kWallTestFromStrength && ObstacleToTarget(Position2D() + str * (Position2D() - point), true)) return;
    // The velocity is worked out anew each frame from the current position, so it grows with the
    // distance from the point.
    StartPush([this, point, str] { return str * (Position2D() - point); });
}

void Controller::PushMe(float str) {
    if (rigid && rigid->IsDynamic()) PushMeRPC(str);
}

void Controller::PushMeRPC(float /*str*/) {
    if (!Owner()->ActiveInHierarchy() || (MonstersStandFirm() && IsHostileMonster(*_creature))) return;
    // The strength is ignored: the actor goes against its own Right() at 5 units a second, about
    // 0.6 units in a whole push.
    StartPush([this] { return -kBackwardsSpeed * Owner()->Right(); });
}

void Controller::StartPush(std::function<Vec2()> velocity) {
    // The running push is stopped first, so that two of them do not both write the velocity.
    push_.Stop();
    push_ = Start(Push(std::move(velocity)));
}

// Rewrites the velocity at the end of every frame, so a push wins over Move().
Routine Controller::Push(std::function<Vec2()> velocity) {
    // Move() returns early while this is false, and so leaves the pushed body's velocity alone.
    canMove = false;
    // Gives movement back however the routine ends, also when StartPush cuts it short. The
    // reference is tested because the controller may be gone by then.
    const ScopeExit release([self = Ref<Controller>(this)] {
        if (self) self->canMove = true;
    });
    for (float elapsed = 0; elapsed < kPushSeconds; elapsed += Time::Delta()) {
        rigid->SetVelocity(velocity());
        co_await EndOfFrame();
    }
}

void Controller::OnCollisionEnter(const Collision& collision) {
    if (!damageOnColliderEnter) return;
    const SceneObject& other = *collision.object;
    const Ref<Creature> victim = other.GetComponent<Creature>();
    const Ref<Container> container = other.GetComponent<Container>();
    if (victim && victim->faction != _creature->faction) {
        Ram(*victim);
    } else if (container && !container->hide && container->canBeDestroyedByTrap) {
        container->SetDamage(1, false, false, _creature->Entity());
    }
    // Stands apart from the chain above, so a boss can be rammed and still reset the animation.
    if (other.HasTag("Wall") || other.HasTag("Boss")) anim->SetTrigger("Reset");
}

void Controller::Ram(Creature& victim) {
    const auto* player = dynamic_cast<PlayerController*>(this);
    float strength = player && player->_dash_perkPush > 0 ? player->_dash_perkPush : kRamStrength;
    // The ring scales either strength: 0.5 with 20 percent becomes 0.6.
    if (Hero()) strength *= PlusPercent(Hero()->ring_pushAttackPercentMod);
    // The push comes before the damage because PushMeFromPoint refuses a victim without HP, and a
    // killing blow would otherwise cancel it.
    if (victim.ctrl) victim.ctrl->PushMeFromPoint(Position2D(), strength);
    if (player && player->_dash_perkDmg > 0) victim.SetDamage({.dmg = player->_dash_perkDmg, .source = this});
}

}  // namespace gloam
