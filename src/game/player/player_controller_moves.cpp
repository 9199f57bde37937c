// The dodge roll, the warrior's thrown shield and the berserker's aura.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/feedback.h"
#include "game/ai/ai_controller.h"
#include "game/base/perk_kind.h"
#include "game/combat/arrow_controller.h"
#include "game/combat/buff.h"
#include "game/combat/fighter.h"
#include "game/coop/character_network_controller.h"
#include "game/coop/custom_network.h"
#include "game/core/game_manager.h"
#include "game/items/so_item_shield.h"
#include "game/player/camera_controller.h"
#include "game/player/player_controller.h"
#include "game/ui/sfx_controller.h"
#include "game/world_objects/container.h"
#include "platform/animation/animator.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

constexpr float kRollReach = 0.5f;
constexpr float kRollPush = 0.25f;
constexpr float kRollPrice = 4;
constexpr float kCloudDelay = 0.125f;
constexpr float kCloudSeconds = 2;

constexpr float kShieldLead = 0.125f;
constexpr float kShieldArmorShare = 0.1f;
constexpr float kShieldArmorSharePerLevel = 0.02f;
constexpr float kShieldDebuffChance = 10;
constexpr float kShieldTargetsPerLevel = 0.25f;
constexpr float kShieldBounceRadius = 2;
constexpr float kShieldPushPerRingPercent = 0.1f;

constexpr float kAuraPrice = 10;

// One row of the aura table. The member pointers let a single routine serve all three auras, each
// with its own particles, buff and skill level.
struct Aura {
    Ref<SceneObject> PlayerController::*particles;
    Shared<Buff> Controller::*buff;
    float HeroSkills::*level;
    float secondsPerLevel;
    float valuePerLevel;
};

// By BerserkerSkillsSpecial.
const std::array<Aura, 3> kAuras{{
    {&PlayerController::_childParticles_BerserkAura_orange, &Controller::BersRage, &HeroSkills::bersSpec1, 0.2f, 0.01f},
    {&PlayerController::_childParticles_BerserkAura_red, &Controller::BersCombatMad, &HeroSkills::bersSpec2, 0.2f,
     0.02f},
    {&PlayerController::_childParticles_BerserkAura_yellow, &Controller::BersVampHP, &HeroSkills::bersSpec3, 0.3f, 0},
}};

}  // namespace

void PlayerController::Roll() {
    // The press may come before this frame's steering.
    if (controlled && GameManager::Instance) ReadMovement();
    // The test for a zero direction also protects the next line, since a zero vector has no
    // direction to normalize or turn to.
    if (!canMove || _lockAttacks || staing <= 0 || IsZero(_direction)) return;
    _direction = _direction.Normalized();
    Owner()->SetAngle(_direction.Angle());

    Character& hero = *Hero();
    // A dead hero can still roll, but hits nothing here and pays nothing below.
    if (hero.alive) {
        for (const Ref<Collider>& other : Physics::OverlapCircleAll(Position2D(), kRollReach, targets)) {
            if (other) RollInto(*other);
        }
    }
    if (GameManager::isConnected()) hero.NetEntityCharacter()->SendRollEvent();
    // Must run before the stamina is taken, because it compares the stamina with the price to
    // choose the animation. With 5 left and a price of 4 the full roll plays; after paying, the 1
    // left would give the slow one.
    RollEffect();
    // Blocks another roll until canMove is set again.
    canMove = false;
    if (!hero.alive) return;
    const float discount = MinusPercent(hero.GetPassiveParam(PerkKind::params_dashPriceMP));
    // A slow roll is charged too: too little stamina changes the animation but does not stop the
    // roll.
    hero.SetST_cur(hero.ST_cur() - hero.GetManaPrice(kRollPrice) * discount);
}

// Handles one collider the roll touches. A visible container not tagged as a wall takes 1 damage
// and ends the matter; otherwise only something with an AIController reacts.
void PlayerController::RollInto(Collider& other) {
    const Ref<Container> container = other.GetComponent<Container>();
    if (container && !container->hide && !other.Owner()->HasTag("Wall"))
        return container->SetDamage(1, false, false, {});
    const Ref<AIController> brain = other.GetComponent<AIController>();
    if (!brain) return;

    const Character& hero = *Hero();
    const bool isEnemy = brain->_creature->faction != hero.faction;
    // The basic push moves allies as well; the two perks below apply to enemies only.
    float push = kRollPush * PlusPercent(hero.ring_pushAttackPercentMod);
    int percent = 0;
    if (isEnemy && hero.HasPassiveParam(PerkKind::special_dashPush, percent)) {
        // The perk multiplies the push that the ring has already raised, and the field records the
        // final value.
        _dash_perkPush = push *= PlusPercent(percent);
    }
    brain->PushMeFromPoint(Position2D(), push);
    if (isEnemy && hero.HasPassiveParam(PerkKind::special_dashDmg, percent)) {
        // Multiplying first matters, as `percent` is an int and percent / 100 alone would be 0
        // below 100. A damage of 40 with 15 percent gives 600 / 100 = 6.
        _dash_perkDmg = hero.Damage() * percent / 100;
        brain->_creature->SetDamage({.dmg = _dash_perkDmg, .source = this});
    }
}

void PlayerController::RollEffect() {
    const Character& hero = *Hero();
    // A Reset still pending could otherwise cut into the animation that is about to start.
    anim->ResetTrigger("Reset");
    if (hero.ST_cur() < hero.GetManaPrice(kRollPrice)) {
        anim->SetTrigger("rollSlow");
    } else {
        anim->SetTrigger(hero.rollType == Character::customRollTypes::cloak_shadow ? "roll_cloakShadow" : "roll");
        feedback::AttachFor(kCloudSeconds, hero.rollCustomParticle, hero.Figure());
    }
    // The position is taken now, so the cloud appears where the roll began although the hero has
    // moved on by the end of the delay.
    Start(RollCloudCoroutine(Position2D()));
}

Routine PlayerController::RollCloudCoroutine(Vec2 position) {
    co_await Seconds(kCloudDelay);
    if (SFXController::Instance) SFXController::Instance->PlaySFX(DushSounds);
    feedback::SpawnFor(kCloudSeconds, RollClouds, position);
}

void PlayerController::ThrowShield() {
    Character& hero = *Hero();
    // On a hero played by another peer the throw goes ahead only if NetConfirm agrees.
    if ((!controlled && !hero.NetConfirm()) || hero.charClass != CharacterClasses::WARRIOR) return;
    // A hero without a shield passes this test and throws with no armor bonus; a shield of another
    // type stops the throw.
    if (hero.Shield && hero.Shield->type != SO_ItemShield::Types::_Def) return;

    const float level = warStrAtck3;
    // The share of the shield's armor grows with the skill: at level 5 it is 5 * 0.02 + 0.1 = 0.2,
    // so 30 armor adds 6 damage.
    const float weight = hero.Shield ? hero.Shield->Armor * (level * kShieldArmorSharePerLevel + kShieldArmorShare) : 0;
    // One victim to begin with and one more for every four levels: level 3 gives 0 + 1 = 1, level
    // 5 gives 1 + 1 = 2. The same number limits the direct targets and the neighbours.
    const int victims = FloorToInt(level * kShieldTargetsPerLevel) + 1;
    const Vec2 facing = Owner()->Right();
    shieldThrowTemp =
        CustomNetwork::Instantiate(arrowGoKnive, Position2D() + facing * kShieldLead)->GetComponent<ArrowController>();
    shieldThrowTemp->debuffChance = level + kShieldDebuffChance;
    // Hides the shield in the hand through its colour alone, so showing it again means restoring
    // the colour.
    if (hero.LeftHandSprite) hero.LeftHandSprite->color = colors::kClear;
    // The armor bonus is added before attackDamageMod, which therefore scales it together with the
    // hero's own damage.
    shieldThrowTemp->Init({.direction = facing,
                           .parent = hero.faction,
                           .dmg = (hero.Damage() + weight) * attackDamageMod,
                           .stunMod = attackStunningMod,
                           .maxTargets = victims,
                           .criticalChance = hero.CriticalChance(),
                           .explRadius = kShieldBounceRadius,
                           .maxNeighbours = victims,
                           .strAttack = true,
                           .source = this});
    shieldThrowTemp->addPushOnHit = hero.ring_pushAttackPercentMod * kShieldPushPerRingPercent;
}

void PlayerController::Evnt_BerserkerAura() {
    // The enum value is the index into kAuras, so the table must keep the enum's order.
    // LoadDefaultRPC clamps the choice to 0..2, and at() would throw on anything else.
    const Aura& aura = kAuras.at(static_cast<int>(bersSkill_Special));
    Ref<SceneObject>& shown = _childParticles_BerserkAuraGo;
    // The particles are created on first use and then kept as a child of the hero for later casts.
    if (!shown && this->*aura.particles) shown = Instantiate(this->*aura.particles, Owner());
    // Switched off before the price is checked, so a cast that fails for lack of stamina leaves no
    // aura showing.
    feedback::Show(shown, false);
    // Stamina equal to the price is not enough: with a price of 10 the hero needs more than 10.
    if (_creature->ST_cur() <= _creature->GetManaPrice(kAuraPrice)) return NoMana();

    feedback::Show(shown, true);
    // The controller's buff is a shared template. Changing it in place would add the level bonus
    // again on every cast.
    const Shared<Buff> buff = (this->*aura.buff)->Copy();
    // At level 5 the orange aura lasts 5 * 0.2 = 1 second longer and gains 5 * 0.01 = 0.05 in
    // value; the yellow one gains only time, as its value step is 0. Both time fields get the same
    // new length.
    buff->time = buff->timeReal = buff->time + this->*aura.level * aura.secondsPerLevel;
    buff->value += this->*aura.level * aura.valuePerLevel;
    Fighter(*this).Give(*_creature, buff);
}

void PlayerController::ShakeCameraInstance(float time, float str, bool ignoreControlled) {
    if (CameraController::Instance) CameraController::Instance->Shake(playerID, time, str, ignoreControlled);
}

}  // namespace gloam
