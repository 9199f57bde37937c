// The one melee hit event of heroes, monsters, pets and bosses.
#include "game/actors/mob.h"
#include "game/ai/bosses/body_part_get_damage.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/combat/debuff.h"
#include "game/combat/fighter.h"
#include "game/core/prefabs_container_manager.h"
#include "game/items/item_effect.h"
#include "game/items/so_item_weapon.h"
#include "game/ui/settings_manager.h"
#include "game/world_objects/container.h"

namespace gloam {
namespace {

constexpr float kBehindShieldDamage = 0.125f;
constexpr float kWindedDamage = 0.6f;
constexpr float kPushStrength = 0.85f;
constexpr float kRankedMonsterCritical = 5;
constexpr float kFinisherBelowHealth = 0.3f;
constexpr float kFinisherCritical = 20;
constexpr float kFallbackStunSeconds = 2;
constexpr float kSparkSeconds = 0.6f;
constexpr LayerMask kWalls = LayerMask::Of({8});

// One swing: everything that it catches is struck with the same weight and zone factor.
class Swing {
public:
    // The modifier is recorded here as the baseline for all victims, so whatever should weigh on
    // the whole swing must be applied to attackDamageMod before the Swing is built.
    Swing(const Fighter& fighter, float weight, float zoneFactor)
        : me_(fighter), body_(fighter.body), weight_(weight), zone_(zoneFactor), baseMod_(body_.attackDamageMod) {}

    // Takes the first role that fits the collider. A creature or a container ends the search even
    // if the blow is then refused, for example because the attacker cannot reach it.
    void Strike(const Ref<Collider>& other) const {
        if (const auto creature = other->GetComponent<Creature>()) return StrikeCreature(*creature);
        if (const auto container = other->GetComponent<Container>()) {
            if (me_.Reaches(other)) StrikeContainer(*container);
            return;
        }
        if (me_.Reaches(other) && (me_.Trip(other) || me_.Dig(other))) return;
        if (const auto part = other->GetComponent<BodyPartGetDamage>())
            part->SetDamage(Damage() * (me_.brain ? 0.5f : 1), &body_);
    }

private:
    // Worked out at each call, because attackDamageMod changes from victim to victim: (4 + 6) *
    // 1.25 = 12.5.
    float Damage() const { return (me_.Damage() + me_.WeaponDamage()) * body_.attackDamageMod; }

    void StrikeCreature(Creature& victim) const {
        // The bonuses below are written into the controller's own modifier. Without this reset
        // they would add up over the victims of one swing: the second humanoid would be struck
        // with +0.5 in place of +0.25.
        body_.attackDamageMod = baseMod_;
        if (victim.Immortal || victim.faction == me_.creature.faction || !me_.Sees(victim.Position2D())) return;
        victim.stunningMod = body_.attackStunningMod;
        if (me_.brain) {
            Afflict(victim);
            Leech(victim);
            WeighMonsterBlow(victim);
        }
        // Speed skills work with plain blows only, those with a weight of exactly 1.
        if (me_.hero && weight_ == 1) ApplySpeedSkill(victim);

        // Judged before the damage is dealt: a victim of 100 maximum health qualifies at 30 or
        // less.
        const bool finisher = me_.Is(CharacterClasses::HUNTER) &&
                              body_.hunterSkill_Speed == HunterSkillsSpeed::huntAtckRange &&
                              victim.HP <= victim.HP_max() * kFinisherBelowHealth;
        // The weight does not multiply the damage here; above 1 it marks the attack as strong, and
        // it scales the push. A finisher with huntSpAtck3 at 5 adds 25 to the critical chance.
        victim.SetDamage({.dmg = zone_ * Damage(),
                          .critical = CriticalChance() + (finisher ? kFinisherCritical + body_.huntSpAtck3 : 0),
                          .source = &body_,
                          .strAttack = weight_ > 1,
                          .effects = BothHandsEnchantments()});
        if (!finisher) me_.Shove(victim, me_.Push(kPushStrength * weight_));
        if (body_.stunAttack) me_.Stun(victim);
    }

    float CriticalChance() const {
        const Ref<Mob> mob = me_.creature.AsMob();
        // A mob of any priority but normal has this fixed chance in place of the fighter's own.
        return mob && mob->mobPriority != MobPriority::normal ? kRankedMonsterCritical : me_.CriticalChance();
    }

    WeaponEffectList BothHandsEnchantments() const {
        WeaponEffectList all = me_.Enchantments();
        // The second weapon adds its effects only while the main one is held too. They go into a
        // local copy of the list, so the first weapon's own stay as they were.
        if (me_.hero && me_.hero->Weapon && me_.hero->ShieldWeapon)
            all.insert(all.end(), me_.hero->ShieldWeapon->effects.begin(), me_.hero->ShieldWeapon->effects.end());
        return all;
    }

    void Afflict(Creature& victim) const {
        const AIController& brain = *me_.brain;
        const Shared<Debuff>& own = brain.AttackDebuff;
        // The monster's own debuff is preferred, and the registry's poison stands in when it has
        // none.
        if (const auto poison = own ? own : Registry().eff_d_damagePoison;
            poison && brain.Has(AIBehavior::POISON_ATTACK))
            victim.AddPoison(poison);
        if (brain.Has(AIBehavior::MELEE_ATTACK_DEBUFF) && Chance(0.05f)) me_.Give(victim, own);
        if (brain.Has(AIExtraBehavior::ATTACK_SLOWDOWN) && Chance(0.2f))
            me_.Give(victim, Registry().eff_d_onAttack_slowdown);
        // These rolls are independent, so one blow can bring several debuffs. The monster's own
        // debuff is used here only if it is a stun.
        if (brain.Has(AIExtraBehavior::STUN_CHANCE) && Chance(0.065f))
            me_.Give(victim, own && own->debuffType == DebuffTypes::Stun ? own : FallbackStun());
    }

    static Shared<Debuff> FallbackStun() {
        // The duration is overwritten below, so the registry's stun is copied and not changed for
        // its other users. Without one in the registry, a blank debuff is turned into a stun.
        auto stun = Registry().eff_d_stun ? Registry().eff_d_stun->Copy() : MakeAsset<Debuff>();
        stun->debuffType = DebuffTypes::Stun;
        stun->time = stun->timeReal = kFallbackStunSeconds;
        return stun;
    }

    void Leech(Creature& victim) const {
        Creature& leech = me_.creature;
        if (me_.brain->Has(AIBehavior::VAMPIRE) && leech.HP < leech.HP_max()) {
            const float allyShare = victim.ctrl.As<BossAI>() ? 0.125f : 0.25f;
            // Of a Damage() of 8, an attacker of the human faction regains 2, or 1 when the victim
            // is a boss; any other regains 4.
            const float health = me_.Damage() * (leech.faction == c::Factions::Human ? allyShare : 0.5f);
            leech.SetHP_cur(leech.HP + health);
            me_.Say(Format("+{0:F1}", health), colors::kGreen);
        }
        if (me_.brain->Has(AIBehavior::VAMPIRE_MP) && leech.ST < leech.ST_max()) {
            const float stamina = me_.Damage() * 0.5f;
            // Spending a negative amount gives stamina. The victim loses the same amount, however
            // little the attacker lacked.
            me_.Spend(-stamina);
            me_.Say(Format("+{0}", CeilToInt(stamina)), colors::kBlue);
            victim.SetST_cur(victim.ST - stamina);
        }
    }

    void WeighMonsterBlow(const Creature& victim) const {
        const Ref<Character> hero = victim.AsHero();
        if (me_.brain->Has(AIBehavior::ADD_DAMAGE_IF_ENEMY_WEAPON) && hero && hero->Weapon)
            body_.attackDamageMod += 0.4f;
        // A boss takes the first branch whatever it strikes, so the reduction against bosses
        // applies only to attackers that are not bosses themselves.
        if (me_.brain.As<BossAI>()) {
            if (victim.AsMob()) body_.attackDamageMod *= 2.25f;
        } else if (victim.ctrl.As<BossAI>()) {
            body_.attackDamageMod *= 0.7f;
        }
    }

    void ApplySpeedSkill(Creature& victim) const {
        // The penalty for being winded comes before the skill bonuses, which are added whole: a
        // modifier of 1 falls to 0.6, and the bonus against humanoids makes it 0.85.
        if (me_.IsWinded()) body_.attackDamageMod *= kWindedDamage;
        if (me_.Is(CharacterClasses::WARRIOR)) ApplyWarriorSkill(victim);
        if (me_.Is(CharacterClasses::BERSERKER)) ApplyBerserkerSkill(victim);
    }

    void ApplyWarriorSkill(Creature& victim) const {
        const bool undead = victim.IsMobOfClass(MobClassess::undead);
        switch (body_.warriorSkill_Speed) {
            case WarriorSkillsSpeed::spd1_Gumanoid:
                if (victim.IsMobOfClass(MobClassess::humanoid)) body_.attackDamageMod += 0.25f;
                return;
            case WarriorSkillsSpeed::spd2_Undead:
                if (undead || victim.IsMobOfClass(MobClassess::demon)) body_.attackDamageMod += 0.1f;
                return;
            case WarriorSkillsSpeed::spd3_Blood:
                // With warSpAtck3 at 5 the chance is 0.2. Undead and mechanisms do not bleed.
                if (!Chance(0.15f + 0.01f * body_.warSpAtck3) || undead || victim.IsMobOfClass(MobClassess::mechanism))
                    return;
                // The strength depends on this attacker, so it is set on a copy: a Damage() of 8
                // gives a value of 2, and BloodDebuff keeps its own.
                const Shared<Debuff> bleeding = body_.BloodDebuff->Copy();
                bleeding->value = me_.Damage() * 0.25f;
                return me_.Give(victim, bleeding);
        }
    }

    void ApplyBerserkerSkill(Creature& victim) const {
        switch (body_.bersSkill_Speed) {
            case BerserkerSkillsSpeed::bersAtckStun:
                if (Random::Value() <= body_.slowlyChance) me_.Give(victim, body_.SlowlyDebuff);
                return;
            case BerserkerSkillsSpeed::bersAtckDefence:
                if (Random::Value() <= body_.defenceDebuffChance) me_.Give(victim, body_.hunterSignDebuff);
                return;
            case BerserkerSkillsSpeed::bersAtckBloodMP:
                const float damage = Damage();
                // Only a blow that would leave the victim 1 health or less is rewarded: 9 damage
                // against 10 health counts, 8 does not.
                if (damage < victim.HP - 1) return;
                // With bersSpAtck3 at 5, 9 damage gives 9 * 0.15 = 1.35, rounded up to 2 stamina.
                const float stamina = std::ceil(damage * (0.05f + 0.02f * body_.bersSpAtck3));
                me_.Spend(-stamina);
                return me_.Say(Format("+{0:F1}", stamina), colors::kBlue);
        }
    }

    void StrikeContainer(Container& container) const {
        // An overlap test gives no point of impact, so the particles appear halfway between
        // attacker and container.
        feedback::SpawnFor(1, container.DamageParticles, Lerp(me_.Position(), container.Position2D(), 0.5f));
        const Shared<SO_ItemWeapon> second = me_.hero ? me_.hero->ShieldWeapon : nullptr;
        // Either hand's weapon can bring the effect; the second is null for attackers that are not
        // heroes.
        const bool wrecks = me_.WeaponHas(WeaponEffects::destroyContainers) ||
                            (second && second->ItemContainsEffect(WeaponEffects::destroyContainers));
        container.SetDamage(me_.ContainerDamage(), bool(me_.brain), wrecks, me_.creature.Entity());
    }

    // Only a reference, so the Fighter must outlive the swing. Members are initialised in the
    // order declared here, so body_ has to stay above baseMod_, which reads it.
    const Fighter& me_;
    Controller& body_;
    float weight_;
    float zone_;
    float baseMod_;
};

}  // namespace

// Finds everything in a circle ahead of the attacker, pays for the swing, then strikes each
// collider in turn. A swing that catches nothing costs the same stamina.
void Controller::AttackEvent(float mod) {
    const Fighter me(*this);
    const float radius = _creature->coll ? _creature->coll->Radius() : 0;
    // A body radius of 0.5 and an attackDistance of 1 put the centre 1.25 ahead; without a
    // collider the radius counts as zero.
    const Vec2 centre = me.Ahead(radius / 2 + _creature->attackDistance * attackDistanceMod);
    const Colliders caught = Physics::OverlapCircleAll(centre, _creature->attackRange * rangeMod, targets);
    // This must come before the Swing is built, which takes the modifier as its baseline; later,
    // the reset for each creature would undo it.
    if (IsBlocking()) attackDamageMod *= kBehindShieldDamage;
    feedback::PlayNearby(_creature->HitSound);
    me.Pay(mod > 1 ? 1.4f : 0.5f);

    const Swing swing(me, mod, me.ZoneFactor(caught));
    for (const Ref<Collider>& other : caught) {
        // An earlier strike of this swing may have destroyed a collider further on, so each is
        // tested just before its turn.
        if (other) swing.Strike(other);
    }
    CheckWallSparks();
}

void Controller::CheckWallSparks() {
    // IsPlayer() is asked first because only then is Hero() used. Everything below is sight and
    // sound and deals no damage.
    if (!IsPlayer() || !Hero()->Weapon || !SettingsManager::IsOn(&SettingsManager::vid_otherEffects)) return;
    const RayHit wall = Physics::Raycast(Position2D(), Owner()->Right(), _creature->attackRange * rangeMod, kWalls);
    if (!wall) return;
    feedback::SpawnFor(kSparkSeconds, Registry().particles_fx_sparksOnHitWall, wall.point);
    feedback::PlayAt(Registry().sfx_env_hitWallMelee, Position2D());
}

}  // namespace gloam
