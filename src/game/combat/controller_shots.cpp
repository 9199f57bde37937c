// Every shot of a bow or a crossbow, a hero's or a monster's.
#include "game/ai/ai_controller.h"
#include "game/combat/debuff.h"
#include "game/combat/fighter.h"
#include "game/coop/custom_network.h"
#include "game/core/prefabs_container_manager.h"
#include "game/items/so_item_shield.h"
#include "game/items/so_item_weapon.h"
#include "game/world_objects/arrow_for_trap.h"
#include "platform/common/scope_exit.h"
#include "platform/render/sprite_renderer.h"

namespace gloam {
namespace {

constexpr float kMuzzle = 0.125f;
constexpr float kAimedMuzzle = 0.25f;
constexpr float kPushPerRingPercent = 0.1f;
constexpr float kTiredSkillFactor = 0.65f;
constexpr float kVolleyInterval = 0.14f;
constexpr float kTrailSeconds = 2;
constexpr Vec2 kTrailOffset{0.3f, 0};
constexpr float kPowerShotSpeed = 1.4f;

// A pair of arrows, one on each side of the middle one.
struct SidePair {
    int inFanOf;
    float sideways;
    float damage;
};
// The sign of sideways only decides which side is shot first, since Loose uses both signs. The
// damage is a share of the middle arrow's.
constexpr std::array<SidePair, 6> kSidePairs{{{3, 1 / 3.f, 0.5f},
                                              {5, 1 / 4.f, 0.5f},
                                              {5, -1 / 2.f, 0.7f},
                                              {7, 1 / 5.f, 0.5f},
                                              {7, 1 / 3.5f, 0.5f},
                                              {7, -1 / 2.f, 0.7f}}};

// Needs me.hero. The item in the Shield slot may bring its own arrow sprite; without one the
// hero's default is used, and if that is missing too the arrow keeps the look it has.
void ShowHeroArrow(const Fighter& me, ArrowController& arrow) {
    const Shared<SO_ItemShield>& quiver = me.hero->Shield;
    const auto sprite =
        quiver && quiver->AltProjectileSprite ? quiver->AltProjectileSprite : me.hero->ArrowSpriteDefault();
    if (const auto shaft = arrow.GetComponentInChildren<SpriteRenderer>(); shaft && sprite) shaft->sprite = sprite;
}

void FitHeroArrow(const Fighter& me, ArrowController& arrow) {
    ShowHeroArrow(me, arrow);
    // Only the presence of the perk counts here; the value that it writes into perk is not used.
    if (int perk = 0; me.hero->HasPassiveParam(PerkKind::params_containers_destrChest, perk))
        arrow.containersDamage = TruncateToInt(me.ContainerDamage());
}

void AddPowerTrail(ArrowController& arrow) {
    const auto trail = feedback::AttachFor(kTrailSeconds, Registry().particles_arrows_powerShootTrail, arrow.Owner());
    if (trail) trail->SetLocalPosition(kTrailOffset);
}

bool ShootsVolleys(const Fighter& me) {
    // An AI's behaviour decides alone: when there is a brain, the class and the chosen hunter
    // skill are not consulted.
    if (me.brain) return me.brain->Has(AIBehavior::MULTIARCH_HUNTER);
    return me.Is(CharacterClasses::HUNTER) && me.body.hunterSkill_Strength == HunterSkillsStrength::huntArchMulti;
}

bool HoldsBorrowedBow(const Fighter& me) {
    // me.hero is read only after me.player has been found true, so keep the order of these tests.
    return me.player && !me.hero->IsNimble() && me.hero->Weapon && me.hero->Weapon->weaponType == WeaponTypes::bows;
}

// Also gives the shot what its variant adds besides damage.
float DrawFully(Controller& archer) {
    // Each call adds to the archer's own fields, so call this once for a shot and before the shot
    // is built. With archStrAtck3 at 5 it adds 2 to arrowThroughs, as 2.5 is truncated, and
    // returns 0.15.
    switch (archer.archerSkill_Strength) {
        case ArcherSkillsStrength::stealthArchAttack:
            archer.stealthDamageMod += 0.5f * archer.archStrAtck2;
            return 0.03f * archer.archStrAtck2;
        case ArcherSkillsStrength::througArchAttack:
            archer.arrowThroughs += TruncateToInt(0.5f * archer.archStrAtck3);
            return 0.03f * archer.archStrAtck3;
        default: return 0.05f * archer.archStrAtck1;
    }
}

float StrengthShotDamage(const Fighter& me, float mod) {
    if (!me.player) return me.Damage() * 0.8f;
    if (me.Is(CharacterClasses::HUNTER)) return 0.6f * me.Damage() + me.OffHandArmor();
    if (!me.Is(CharacterClasses::ARCHER)) return 0;
    const float skill = DrawFully(me.body);
    // ArchEvent comes here with a mod above 1. A mod of 2 and a skill of 0.15 give 2.55 times the
    // sum of both damages.
    return (skill + mod + 0.4f) * (me.Damage() + me.WeaponDamage());
}

float SpeedShotDamage(const Fighter& me, float strength) {
    if (!me.player) return strength * me.Damage();
    if (me.Is(CharacterClasses::HUNTER)) return me.Damage() + me.OffHandArmor();
    if (me.Is(CharacterClasses::ARCHER)) {
        const float perLevel = me.body.archerSkill_Speed == ArcherSkillsSpeed::speedArchMain ? 0.05f : 0.03f;
        // ArchEvent has already paid for this shot, so what is compared is the stamina left
        // afterwards. A tired archer loses 35% of the skill's share, but none of the base
        // strength.
        const float freshness = me.Stamina() > me.Price(1) ? 1 : kTiredSkillFactor;
        return (strength + perLevel * me.body.curSkillLvl_Spd() * freshness) * me.Damage() + me.WeaponDamage();
    }
    if (!me.hero->Shield || me.hero->Shield->type != SO_ItemShield::Types::CrossBow) return 0;
    // Casters gain nothing from their strength skill with a crossbow in the off hand and stay at
    // half damage; for the others level 10 gives 0.6.
    const int level = me.hero->IsCaster() ? 0 : me.body.curSkillLvl_Str();
    return (0.5f + 0.01f * level) * me.Damage();
}

void ShootBolt(const Fighter& me, float damage, bool strong) {
    const Controller& hunter = me.body;
    const bool slows = hunter.hunterSkill_Strength == HunterSkillsStrength::huntArchStun;
    const float skill = slows ? 0.025f * hunter.huntStrAtck3 : 0.03f * hunter.huntStrAtck1;
    Shot shot = me.AimedShot(damage * (1 + skill) * hunter.attackDamageMod);
    shot.strAttack = strong;
    // The slowing bolt gives up the effects that AimedShot supplied and relies on the debuff of
    // its own projectile.
    if (slows) shot.effects.clear();

    const Ref<ArrowController> bolt = me.Launch(slows ? hunter.arrowGoSlowly : hunter.arrowGo, me.Ahead(kMuzzle), shot);
    if (slows && bolt->debuff) {
        // The copy keeps the subtraction below out of an instance that other bolts may share. At
        // level 10 this bolt's value drops by 0.1 and its debuffChance rises by 10.
        bolt->debuff = bolt->debuff->Copy();
        bolt->debuff->value -= 0.01f * hunter.huntStrAtck3;
        bolt->debuffChance += hunter.huntStrAtck3;
    }
    bolt->addPushOnHit += kPushPerRingPercent * me.PushBonus();
    FitHeroArrow(me, *bolt);
}

void Loose(const Fighter& me, float damage, bool strong) {
    const int arrows = me.body.multiArch;
    const Vec2 muzzle = me.Ahead(kMuzzle);
    if (arrows == 1) {
        // Only a hunter's single arrow takes this path. A hunter with the volley skill shoots
        // quick shots through SpawnArrow, and so does everyone with a fan.
        if (me.Is(CharacterClasses::HUNTER) && !ShootsVolleys(me)) return ShootBolt(me, damage, strong);
        me.body.SpawnArrow(muzzle, me.Facing(), damage, true, strong);
        return;
    }
    // A count without a row in kSidePairs shoots nothing, so a new fan size needs its rows there
    // first.
    if (std::ranges::count(kSidePairs, arrows, &SidePair::inFanOf) == 0) return;
    // Wider fans weaken each arrow. Three arrows carry 0.75 in the middle and 0.375 on either
    // side, 1.5 times the full damage together; five come to about 1.98 and seven to about 1.83.
    damage *= 1 - arrows / 12.f;
    me.body.SpawnArrow(muzzle, me.Facing(), damage, true);
    for (const SidePair& pair : kSidePairs) {
        if (pair.inFanOf != arrows) continue;
        for (const float side : {-pair.sideways, pair.sideways})
            me.body.SpawnArrow(muzzle, me.Turned({1, side}), damage * pair.damage);
    }
}

// Takes the Fighter by value, because the coroutine goes on after HUNTER_MultiArch has returned
// and its temporary is gone.
Routine Volley(Fighter me, int count) {
    float damage = (me.Damage() + me.OffHandArmor()) * (1 + 0.02f * me.body.huntStrAtck2);
    // Fixed for the whole volley, so a shooter who turns meanwhile still sends the bolts the same
    // way, though each one starts from the current muzzle.
    const Vec2 direction = me.Facing();
    me.body.Staing(0);
    // A stun that came meanwhile holds the shooter until its own end.
    const ScopeExit release([shooter = Ref<Controller>(&me.body)] {
        // The Ref is tested because the shooter may be gone by the time the coroutine ends.
        if (shooter && shooter->anim && !shooter->anim->GetBool("stun")) shooter->Staing(1);
    });
    // Each bolt does half the damage of the one before, so three bolts add up to 1.75 times the
    // first.
    for (int fired = 0; fired < count; ++fired, damage /= 2) {
        Shot shot = me.PlainShot(damage);
        shot.direction = direction;
        shot.strAttack = Chance(0.5f);
        const Ref<ArrowController> bolt = me.Launch(me.body.arrowGo, me.Ahead(kMuzzle), shot);
        if (me.hero) {
            bolt->addPushOnHit = kPushPerRingPercent * me.PushBonus();
            ShowHeroArrow(me, *bolt);
        }
        if (fired == 0) AddPowerTrail(*bolt);
        // The wait follows the last bolt as well: with three bolts the shooter is released after
        // about 0.42 seconds.
        co_await Seconds(kVolleyInterval);
    }
}

}  // namespace

void Controller::ArchEvent(float mod) {
    const Fighter me(*this);
    if (!controlled && me.IsRemote()) return;
    if (mod <= 1) {
        // Vigour is read before the payment, so the price of this shot cannot weaken the shot
        // itself.
        const float strength = mod * me.Vigour();
        me.Pay(0.5f);
        return Loose(me, SpeedShotDamage(me, strength), false);
    }
    me.Pay(2);
    // Two bolts at level 0, three from level 8 and five from level 24. This comes before the bow
    // test, so volley shooters never reach the shots below.
    if (ShootsVolleys(me)) return HUNTER_MultiArch(FloorToInt(0.125f * huntStrAtck2) + 2);
    if (!HoldsBorrowedBow(me)) return Loose(me, StrengthShotDamage(me, mod), true);
    // Launched directly, so a borrowed bow gets neither the fan of multiArch nor the trail and
    // speed of a power shot.
    Shot shot = me.AimedShot(me.Damage() * attackDamageMod * 0.75f);
    shot.strAttack = true;
    me.Launch(arrowGo, me.Ahead(kMuzzle), shot);
}

Ref<ArrowController> Controller::SpawnArrow(Vec2 arrowPos, Vec2 direction, float damage, bool addPush,
                                            bool addPowerShootTrail, Ref<SceneObject> arrowGoCustom) {
    const Fighter me(*this);
    Shot shot = me.AimedShot(damage);
    // Replaces the direction set by AimedShot, which lets Loose spread a fan from one muzzle.
    shot.direction = direction;
    shot.stunMod = 1;
    const Ref<ArrowController> arrow = me.Launch(arrowGoCustom ? arrowGoCustom : arrowGo, arrowPos, shot);
    if (me.hero) {
        if (addPush) arrow->addPushOnHit = kPushPerRingPercent * me.PushBonus();
        FitHeroArrow(me, *arrow);
    }
    if (me.brain && me.brain->Has(AIExtraBehavior::DISTANCE_FOLLOW)) arrow->followTarget = me.brain->_target;
    if (addPowerShootTrail) {
        AddPowerTrail(*arrow);
        arrow->speedMod = kPowerShotSpeed;
    }
    return arrow;
}

void Controller::HUNTER_MultiArch(int count) {
    if (controlled) Start(Volley(Fighter(*this), count));
}

void Controller::ArchToAnyDirectionEvent() {
    const Fighter me(*this);
    if (!me.brain || !me.brain->_target || me.IsRemote()) return;
    Shot shot = me.AimedShot(me.Damage());
    shot.direction = (me.brain->_target->Position2D() - Position2D()).Normalized();
    // The missile starts on the line to the target, not in front of the shooter's facing.
    const Ref<SceneObject> missile = CustomNetwork::Instantiate(arrowGo, Position2D() + shot.direction * kAimedMuzzle);
    if (const auto arrow = missile->GetComponent<ArrowController>()) return arrow->Init(shot);
    // A projectile without an ArrowController must carry an ArrowForTrap; it receives only the
    // direction and none of the shot's damage.
    missile->GetComponent<ArrowForTrap>()->InitDontRotate(shot.direction);
}

void Controller::PlayBowSFX() {
    feedback::PlayAt(_creature->BowSound, Position2D());
}

}  // namespace gloam
