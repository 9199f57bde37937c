// Turns a request to move into the body's velocity, footsteps and the walking animation.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/feedback.h"
#include "game/ai/ai_controller.h"
#include "game/core/game_manager.h"
#include "game/items/so_item_body.h"
#include "game/player/player_controller.h"
#include "platform/animation/animator.h"
#include "platform/navigation/path_agent.h"
#include "platform/render/renderer.h"

namespace gloam {
namespace {

constexpr float kVelocityScale = 20;
constexpr float kBlockingMonsterPercent = -0.7f;
constexpr float kTopRunSpeed = 1.35f;
constexpr float kRunRisePerSecond = 0.4f;
constexpr float kRunFallPerSecond = 1.4f;
constexpr float kRunAnimSpeed = 1.32f;
constexpr float kRunStepSeconds = 0.2f;
constexpr float kWalkStepSeconds = 0.45f;
constexpr float kShoveRadius = 0.7f;
constexpr float kStrideDampSeconds = 0.1f;
constexpr float kRunningStride = 1.5f;

// In percent.
float GearSpeedBonus(Character& hero) {
    float bonus = 0;
    if (hero.Body) {
        bonus = hero.Body->Speed * PlusPercent(hero.ring_slowModForArmor);
        // Takes away a share of the armour's effect: a Speed of -10 with an art_armorSpeedAnti of
        // 40 leaves -6.
        if (hero.art_armorSpeedAnti >= 1) bonus -= bonus * hero.art_armorSpeedAnti / 100;
    }
    if (hero.art_moveSpeed >= 1) bonus += hero.art_moveSpeed;
    // The battle state is looked up only when one of the two effects counts. Just one of them
    // applies, a negative one adds nothing, and without a manager the hero is out of battle.
    if (hero.eff_speedOutOfBattle >= 1 || hero.eff_speedInBattle >= 1) {
        const bool fighting = GameManager::Instance && GameManager::Instance->InBattle(&hero);
        bonus += std::max(fighting ? hero.eff_speedInBattle : hero.eff_speedOutOfBattle, 0);
    }
    return bonus;
}

void StopChannelling(Controller& controller, const RoutineHandle& spell, Ref<SceneObject> flame) {
    if (!spell) return;
    spell.Stop();
    feedback::Show(flame, false);
    controller.anim->SetBool("WizSpecial", false);
}

}  // namespace

void Controller::Move(Vec2 direction) {
    // A push clears canMove and drives the body itself, so here only the walking animation is
    // halted and the velocity stays untouched.
    if (!canMove) {
        if (anim_directionalMove) {
            anim->SetFloat("Move_H", 0);
            anim->SetFloat("Move_F", 0);
        }
        return anim->SetBool(moveParameter_, false);
    }
    // Set before BlockingStride, which takes it back for spec2_getPain.
    canRotate = true;
    // Shortens the direction in place, before the clamp. A full request under spec1_block goes on
    // with length 0.2.
    float bonusPercent = BlockingStride(direction);
    direction = direction.ClampedTo(1);
    const Ref<Character> hero = Hero();
    if (hero) bonusPercent += HeroSpeedBonus(*hero, direction);

    // The bonuses are summed as percentages first, while the modifiers multiply.
    float speed = speed_move * PlusPercent(bonusPercent) * speed_mod * speed_modSlowly * speed_modFloor;
    // Applied apart from the sum above, so it compounds: 10 percent in both places gives 1.21, not
    // 1.2.
    if (hero) speed *= PlusPercent(hero->moveSpeedMod);
    // A staing of zero makes the velocity zero, which also skips the footsteps below.
    rigid->SetVelocity(direction * (kVelocityScale * staing * speed * runSpeed * Time::kStep));
    if (!IsZero(rigid->Velocity())) MovementEffects();
    AnimateMovement();
}

// Shortens the request of a blocking hero, and returns the speed bonus of a blocking monster in percent.
float Controller::BlockingStride(Vec2& request) {
    if (!IsBlocking()) {
        // Restores the walking pace after a block. It is left alone while attacks are locked,
        // because UpdateSpeedModifier has then set a pace of its own.
        if (!_lockAttacks && !_creature->IsMobOfRank(MobPriority::boss)) anim->SetFloat("speed", animSpeed);
        return 0;
    }
    if (_creature->AsMob()) return kBlockingMonsterPercent;
    switch (warriorSkill_Special) {
        case WarriorSkillsSpecial::spec1_block: request *= 0.2f; break;
        case WarriorSkillsSpecial::spec2_getPain:
            request *= 0.1f;
            canRotate = false;
            break;
        // Level 0 halves the request and level 15 leaves it whole. Above that a full request gains
        // nothing, since Move clamps it to 1 afterwards.
        case WarriorSkillsSpecial::spec3_hollowBlock: request *= warSpec3 / 30 + 0.5f; break;
    }
    return 0;
}

float Controller::HeroSpeedBonus(Character& hero, Vec2 request) {
    // Otherwise the run state stays as it was, and the code below still uses it.
    if (controlled && !_lockAttacks) Guarded([&] { UpdateRunning(hero, request); });
    const Ref<PlayerController> player = hero.Player();
    if (player && player->trails) player->trails->SetEnabled(run);
    const int shove = run ? hero.GetPassiveParam(PerkKind::special_sprintPush) : 0;
    // The perk is given in percent, so 50 shoves with a strength of 0.5.
    if (shove != 0) ShoveAside(shove / 100.f);
    // An agility of 20 adds 14 percent for a nimble hero and 10 for others.
    return GearSpeedBonus(hero) + hero.Att_Agility() * (hero.IsNimble() ? 0.7f : 0.5f);
}

void Controller::UpdateRunning(const Character& hero, Vec2 request) {
    // Standing still ends the run, and it does not resume by itself when the hero moves again.
    run = run && !IsZero(request);
    if (run) {
        if (stealth) AlphaOff();
        const float sprinter = PlusPercent(hero.GetPassiveParam(PerkKind::stats_sprintSpeed));
        // Called once a step, this takes 0.875 seconds from 1 to 1.35 without the perk. A sprinter
        // value of 1.2 raises both the gain and the top, to 0.48 a second and 1.62.
        runSpeed = Clamp(runSpeed + kRunRisePerSecond * sprinter * Time::kStep, 1, kTopRunSpeed * sprinter);
    } else {
        // The plain top applies here, so a perked runner at 1.62 falls to 1.35 in the first step
        // and then slows evenly.
        runSpeed = Clamp(runSpeed - kRunFallPerSecond * Time::kStep, 1, kTopRunSpeed);
    }
    animSpeed = run ? kRunAnimSpeed : 1;
    stepTime = run ? kRunStepSeconds : kWalkStepSeconds;
    anim->SetFloat("speed", animSpeed);
}

void Controller::ShoveAside(float strength) {
    for (const Ref<Creature>& other : ComponentsAround<Creature>(Position2D(), kShoveRadius, targets)) {
        // Bosses are not moved by this, as PushMeFromPoint turns them away.
        if (other->faction != _creature->faction && other->ctrl) other->ctrl->PushMeFromPoint(Position2D(), strength);
    }
}

void Controller::AnimateMovement() {
    const Vec2 velocity = rigid->Velocity();
    // The factor sets the threshold at a speed of about 0.032, below which the actor counts as
    // standing.
    if (!anim_directionalMove) return anim->SetBool(moveParameter_, 1000 * velocity.SqrLength() >= 1 && staing != 0);

    // Mirroring the velocity and then turning it gives its sideways and forward parts.
    const Vec2 heading = velocity.ClampedTo(1);
    // An actor at angle 90 that moves along (0, 1) gets (1, 0) from the swap and (0, 1) from the
    // turn, which is straight forward.
    const Vec2 stride = Vec2{heading.y, heading.x}.Rotated(Owner()->Angle());
    anim->SetFloat("Move_H", stride.x, kStrideDampSeconds, Time::Delta());
    // A run overrides the forward part with a value beyond the 1 that walking can reach.
    anim->SetFloat("Move_F", run ? kRunningStride : stride.y, kStrideDampSeconds, Time::Delta());
    anim->SetBool(moveParameter_, std::abs(stride.x) + std::abs(stride.y) > 0.1f);
}

void Controller::MovementEffects() {
    Creature& walker = *_creature;
    // The times first: they lie at hand, and seldom let the creature's lists be read.
    if (Time::Now() > stepNext_ && !walker.StepsSound.empty()) {
        // Bones and water fall back to the ordinary steps when the creature has no sounds for
        // them.
        if (walker.currentFloorType == FloorSurfaceTypes::Bones && !walker.AltStepsSounds_bones.empty()) {
            feedback::PlayAt(walker.AltStepsSounds_bones, Position2D(), IsPlayer() ? 0.8f : 0.4f);
        } else if (walker.currentFloorType == FloorSurfaceTypes::Water && !walker.AltStepsSounds_water.empty()) {
            feedback::PlayAt(walker.AltStepsSounds_water, Position2D(), IsPlayer() ? 0.8f : 0.4f);
        } else {
            feedback::PlayAt(walker.StepsSound, Position2D(), IsPlayer() ? 1 : 0.6f);
        }
        // Uses the stepTime that UpdateRunning sets, so a run brings the steps closer together.
        stepNext_ = Time::Now() + stepTime;
    }
    if (Time::Now() > stepNextParticles_ && !walker.StepsParticles.empty()) {
        // The counter is moved on after use, so it can point past the end here. The test also
        // covers a list that has become shorter.
        if (!HasIndex(walker.StepsParticles, walker._stepParticlesCounter)) walker._stepParticlesCounter = 0;
        Instantiate(walker.StepsParticles[walker._stepParticlesCounter++], Position(), Owner()->Angle());
        stepNextParticles_ = Time::Now() + stepTimeParticles;
    }
}

void Controller::MoveFromNet(Vec2 direction) {
    // Taken as a finished velocity, with none of Move's factors applied.
    rigid->SetVelocity(direction);
}

Vec2 Controller::Direction() const {
    return rigid ? rigid->Velocity() : Vec2{};
}

void Controller::UpdateSpeedModifier(float value) {
    speed_mod = value;
    // A value of 0.5 plays at 0.75, and the pace stays between 0.5 and 1, so even a very slow
    // actor keeps visibly moving.
    anim->SetFloat("speed", Clamp(value * 1.5f, 0.5f, 1));
    // Any value other than 1 makes AttackRPC refuse attacks until 1 is set again.
    _lockAttacks = value != 1;
}

void Controller::Staing(float mod) {
    if (!_creature || (_creature->NetEntityCreature() && !_creature->NetConfirm())) return;
    staing = mod;
    const auto* brain = dynamic_cast<AIController*>(this);
    if (brain && brain->_ai) brain->_ai->canMove = mod > 0;
    // Only a full stop breaks off the channelled spells. A mere slowdown lets them go on.
    if (staing != 0) return;
    StopChannelling(*this, _wizFireCoroutine, darkFlame);
    StopChannelling(*this, _necroHealCoroutine, necroFire);
}

}  // namespace gloam
