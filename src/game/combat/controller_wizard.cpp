// The wizard's spells. Their event also serves monsters that cast, and the necromancer's shots.
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/base/so_skill.h"
#include "game/combat/buff.h"
#include "game/combat/fighter.h"
#include "game/coop/blood_network_controller.h"
#include "game/coop/creature_network_controller.h"
#include "game/core/game_manager.h"
#include "game/core/texts.h"
#include "game/player/camera_controller.h"
#include "game/player/pet_ui_container.h"
#include "game/ui/blood_manager.h"
#include "game/world_objects/container.h"
#include "game/world_objects/poison_trigger.h"
#include "platform/render/sprite_renderer.h"
#include "platform/replication/network.h"

namespace gloam {
namespace {

// The index that WizEvent receives is compared with these values, so their order must stay: 0, 1
// and 2.
enum Cast { kSpeedSpell, kStrengthSkill, kSpecial };

constexpr float kCastGlowSeconds = 2;
constexpr float kControlRadius = 4;
constexpr float kControlBaseSeconds = 8;
constexpr float kFireWindUp = 0.2f;
constexpr float kFireInterval = 0.35f;
constexpr float kFireReach = 2;  // both how far ahead the flame's middle lies, and its radius
constexpr float kFirePush = 0.55f;

// Magic comes before the running attack: a monster with both behaviours only casts. One with
// neither does nothing.
void CastAsMonster(const Fighter& me) {
    if (me.brain->Has(AIBehavior::USE_MAGIC_DEBUFF) || me.brain->Has(AIBehavior::USE_MAGIC_BUFF)) {
        me.brain->MagicEvent();
        feedback::SpawnFor(kCastGlowSeconds, me.body.healParticles, me.Position());
        if (me.creature.MagicCastSounds.empty()) return feedback::PlayAt(me.creature.WizHealSound, me.Position());
        feedback::PlayAt(me.creature.MagicCastSounds, me.Position());
    } else if (me.brain->Has(AIBehavior::RUN_ATTACK)) {
        me.brain->RunAttackEvent();
    }
}

// What sets one spell apart from another in CastMissile: each level adds 5% to the magic damage,
// muzzle is how far ahead the projectile starts, and targets, jumps and radius go into the Shot.
struct Missile {
    Ref<SceneObject> projectile;
    float level;
    float muzzle;
    int targets;
    int jumps;
    float radius;
};

Missile ChosenMissile(const Fighter& me) {
    const Controller& body = me.body;
    // The ball gains a target and a jump with every second level: level 5 gives floor(2.5) + 2 = 4
    // of each.
    const int chain = FloorToInt(body.wizSpAtck2 / 2) + 2;
    switch (me.Is(CharacterClasses::WIZARD) ? body.wizardSkill_Speed : WizardSkillsSpeed::speedWizFireball) {
        case WizardSkillsSpeed::speedWizLightball: return {body.lightball, body.wizSpAtck2, 0.5f, chain, chain, 2};
        case WizardSkillsSpeed::speedWizLightblade: return {body.lightsword, body.wizSpAtck3, 0.25f, 10, 1, 0};
        default: return {body.fireball, body.wizSpAtck1, 0.5f, 1, 1, 1.5f};
    }
}

void CastMissile(const Fighter& me) {
    if (!me.body.controlled || !me.Suffices(me.Stamina() > 1)) return;
    // Read before the price is paid. If paying took stamina from 2 to 1, a later reading would
    // find the wizard winded and cut the damage to 0.4 of its value.
    const float vigour = me.Vigour();
    me.Spend(me.SpellPrice(0.5f));
    const Missile missile = ChosenMissile(me);
    const float magic = me.Damage() * me.body.attackDamageMod * (1 + 0.05f * missile.level);
    // Level raises only the magic part; the weapon's roll is added after it, and vigour scales
    // both. At level 10, magic is 1.5 times its base.
    Shot shot = me.AimedShot(vigour * (magic + me.WeaponDamage()));
    shot.maxTargets = missile.targets;
    shot.maxNeighbours = missile.jumps;
    shot.explRadius = missile.radius;
    me.Launch(missile.projectile, me.Ahead(missile.muzzle), shot)->addPushOnHit = 0.02f * me.PushBonus();
}

// The highest in level of those who yield; of equals, the nearest.
Ref<AIController> ChooseThrall(const Fighter& me, float level) {
    Ref<Creature> best;
    // Pairs compare by level first. The distance is negated so that nearer ranks higher: at equal
    // levels, -9 beats -16.
    const auto rank = [&](const Creature& monster) {
        return std::pair(monster.lvl, -SqrDistance(monster.Position2D(), me.Position()));
    };
    for (const Ref<Collider>& other : Physics::OverlapCircleAll(me.Position(), kControlRadius)) {
        const Ref<Creature> enemy = me.EnemyAt(other);
        if (!enemy || !enemy->GetComponent<AIController>()) continue;
        // With spell level 3 and a caster of level 10, monsters up to level 16 yield without a
        // roll; a stronger one yields with a chance of 6%.
        const bool yields = 2 * level + me.creature.lvl >= enemy->lvl || Chance(0.03f + 0.01f * level);
        if (!yields || !enemy->IsMobOfRank(MobPriority::normal) || !me.Sees(enemy->Position2D())) continue;
        if (!best || rank(*enemy) > rank(*best)) best = enemy;
    }
    return best ? best->GetComponent<AIController>() : nullptr;
}

void AnnounceControl(const AIController& monster, bool controlled, float seconds, Ref<NetEntity> wizard) {
    const auto partner = Network::IsConnected() ? monster._creature->NetEntityCreature() : nullptr;
    if (partner) partner->SendEvent_SetAsControlled(controlled, seconds, wizard);
}

void TakeControl(const Fighter& me) {
    Controller& body = me.body;
    // Chosen before anything is spent, so a failed cast costs no stamina.
    const Ref<AIController> thrall = ChooseThrall(me, body.wizStrAtck1);
    if (!thrall) {
        me.Say(Localize("UI/Words/Fail"), colors::kRed);
        return feedback::PeerPopup(me.Position(), "UI/Words/Fail", colors::kRed);
    }
    me.Spend(me.SpellPrice(3));
    const Ref<SceneObject> marker = Instantiate(body.controlParticles, thrall->Owner());
    feedback::PlayAt(me.creature.WizCntrlSound, me.Position());
    // The former thrall is let go before controlledMob is overwritten, as that is the reference
    // used to reach it.
    if (const Ref<AIController> former = body.controlledMob) {
        AnnounceControl(*former, false, 0, {});
        former->ControllOff();
    }

    // Level 5 gives 13 seconds. The peers, the thrall and the bond on the caster all get this one
    // value, so that they run equally long.
    const float seconds = body.wizStrAtck1 + kControlBaseSeconds;
    body.controlledMob = thrall;
    AnnounceControl(*thrall, true, seconds, me.creature.Entity());
    thrall->Control(marker, seconds, body.Owner());
    if (const auto manager = GameManager::Instance; manager && manager->PetUI)
        manager->PetUI->AddCompanion(thrall->_creature, body.ctrl_icon);
    const Shared<Buff> bond = body.ctrl_effect->Copy();
    bond->time = bond->timeReal = seconds;
    me.creature.AddEffect(bond);
}

// Green stays between 0.5 and 1 for poison, and red between 0.8 and 1 for blood, with the other
// channels low, so the two remain distinct through the random tint. A pool without a sprite still
// changes its effect.
void Taint(PoisonTrigger& pool, bool poisonous) {
    static RandomSource tints;
    const float darker = tints.Range(0.f, 0.5f);
    const float paler = tints.Range(0.f, 0.2f);
    const float alpha = tints.Range(poisonous ? 0.75f : 0.6f, 1.f);
    if (const auto stain = pool.GetComponent<SpriteRenderer>()) {
        stain->color =
            poisonous ? Color{paler, 1 - darker, paler, alpha} : Color{1 - paler, 0.3f - paler, 0.3f - paler, alpha};
    }
    pool.UsePoisoning = poisonous;
    const auto partner = Network::IsConnected() ? pool.GetComponent<BloodNetworkController>() : nullptr;
    if (partner) partner->SendChangeBloodEvent(poisonous);
}

// Each cast undoes the one before.
void PoisonBlood(const Fighter& me) {
    me.Pay(3);
    // The value before the flip is the one applied: with wizPoison true, this cast poisons the
    // pools and leaves false for the next. The flip happens even when there is no BloodManager.
    const bool poisonous = std::exchange(me.body.wizPoison, !me.body.wizPoison);
    if (!BloodManager::Instance) return;
    for (const Ref<SceneObject>& stain : BloodManager::Instance->bloodsPool) {
        if (!stain || !stain->ActiveInHierarchy()) continue;
        // The limit is on the squared distance: at level 2 it is 16, a reach of 4.
        if (SqrDistance(stain->Position2D(), me.Position()) >= 12 + 2 * me.body.wizStrAtck2) continue;
        if (const auto pool = stain->GetComponent<PoisonTrigger>()) Taint(*pool, poisonous);
    }
}

void CastStrengthSkill(const Fighter& me) {
    Controller& body = me.body;
    // The shield is toggled without a stamina test or a price, and so comes before the test below.
    if (body.wizardSkill_Strength == WizardSkillsStrength::strengthWizMagicShield) {
        feedback::Show(body.wizShield, !body.IsMagicShieldUp());
        return feedback::PlayAt(me.creature.WizShieldSound, me.Position());
    }
    if (!me.Suffices(me.Stamina() > me.SpellPrice(3)) || !body.controlled) return;
    body.wizardSkill_Strength == WizardSkillsStrength::strengthWizControl ? TakeControl(me) : PoisonBlood(me);
}

void Heal(const Fighter& me) {
    // At full health the cast ends here, before anything is shown or paid.
    if (!me.Suffices(me.Stamina() >= me.SpellPrice(4)) || me.creature.HP >= me.creature.HP_max()) return;
    feedback::SpawnFor(kCastGlowSeconds, me.body.healParticles, me.Position());
    feedback::PlayAt(me.creature.WizHealSound, me.Position());
    me.Pay(4);
    const float health = me.Price(1.5f) + me.body.wizStrAtck3;
    const float share = UnlessLifeIsScarce(1, 0.25f);
    me.creature.SetHP_cur(me.creature.HP + health * share);
    me.Say(Format("+{0}HP", std::trunc(health) * share), colors::kGreen);
}

// Relies on WizEvent having checked for a hero, whose PlayerID is needed for the shake.
void Inferno(const Fighter& me) {
    if (!me.Suffices(me.Stamina() > me.SpellPrice(2))) return;
    me.Spend(me.SpellPrice(2));
    feedback::AttachFor(1, me.body.fireExpl, me.body.Owner());
    const float level = me.body.wizSpec1;
    const Colliders caught = Physics::OverlapCircleAll(me.Position(), 3 + 0.05f * level);
    // The zone bonus counts every enemy in the circle, even those hidden from the wizard. At level
    // 10 the part 0.1 * level is 1, and at level 0 no damage is left.
    const float factor = me.ZoneFactor(caught) * me.body.attackDamageMod * 0.1f * level;
    for (const Ref<Collider>& other : caught) {
        if (const Ref<Creature> enemy = me.EnemyAt(other)) {
            if (!me.Sees(enemy->Position2D())) continue;
            const float damage = factor * (me.Damage() + me.WeaponDamage());
            enemy->SetDamage({.dmg = damage, .source = &me.body, .effects = me.Enchantments()});
        } else if (!me.Reaches(other) || !me.Break(other, 2 * me.creature.attackDamageContainers)) {
            me.TripIfSeen(other);
        }
    }
    if (CameraController::Instance) CameraController::Instance->Stop();
    feedback::Impact(HapticPreset::mediumImpact, 0.5f, 0.1f);
    feedback::Shake(me.hero->PlayerID(), 0.2f, 0.35f);
    feedback::PlayAt(me.creature.ExplosionSound, me.Position());
}

// At level 5 the damage is 0.5 + 0.5 = 1 times the base. Breakables must be seen, not just
// reached, so a crate behind another is spared.
void Scorch(const Fighter& me, const Ref<Collider>& other) {
    if (const Ref<Creature> enemy = me.EnemyAt(other)) {
        if (!me.Sees(enemy->Position2D())) return;
        enemy->SetDamage({.dmg = me.Damage() * (0.5f + 0.1f * me.body.wizSpec2), .source = &me.body});
        me.Shove(*enemy, kFirePush * PlusPercent(me.PushBonus()));
    } else if (me.Sees(other) && !me.Break(other, 0.75f * me.creature.attackDamageContainers)) {
        me.Trip(other);
    }
}

}  // namespace

void Controller::WizEvent(int index) {
    const Fighter me(*this);
    if (me.brain) return CastAsMonster(me);
    if (!me.hero) return;
    // A lent special decides the class for this event only; for the other indices the hero's own
    // class counts.
    const Shared<SO_Skill> lent = index == kSpecial ? me.LentSpecial() : nullptr;
    if ((lent ? lent->defaultClass : me.hero->charClass) == CharacterClasses::NECROM) {
        if (index == kSpeedSpell) Necr_SpeedShot();
        return;
    }
    if (index == kSpeedSpell) return CastMissile(me);
    if (index == kStrengthSkill) return CastStrengthSkill(me);
    if (index == kSpecial && wizardSkill_Special == WizardSkillsSpecial::heal) Heal(me);
    if (index == kSpecial && wizardSkill_Special == WizardSkillsSpecial::inferno) Inferno(me);
}

void Controller::WizSpecial(bool press) {
    // Only a press is refused; a release must pass, or the flame would stay lit.
    if (press && staing == 0) return;
    const Fighter me(*this);
    if (wizardSkill_Special != WizardSkillsSpecial::blackFire) {
        const bool heals = wizardSkill_Special == WizardSkillsSpecial::heal;
        if (press && (heals || me.Suffices(me.Stamina() > me.SpellPrice(2)))) anim->SetTrigger("WizHeal");
        return;
    }
    const bool burns = press && me.Suffices(me.Stamina() >= me.Price(0.7f));
    feedback::Show(darkFlame, burns);
    anim->SetBool("WizSpecial", burns);
    // Stopped before a new one starts, so that an earlier flame does not go on burning and
    // charging beside it.
    _wizFireCoroutine.Stop();
    _creature->SetST_reg(burns ? 0 : Fighter::kStaminaRegeneration);
    if (!burns) return;
    me.Pay(0.4f);
    _wizFireCoroutine = Start(FireTimedDamage(kFireInterval));
}

// The book held when the flame was lit sets the price for as long as it burns.
Routine Controller::FireTimedDamage(float cooldown) {
    const Fighter me(*this);
    const float book = me.BookFactor();
    co_await Seconds(kFireWindUp);
    // Tested again after each wait, so hiding the flame, running low on stamina or dying ends the
    // burning. With a book whose DamageDefence is 0.2, each burn costs 0.8 of Price(0.3).
    while (cooldown > 0 && darkFlame && darkFlame->ActiveSelf() && me.Stamina() > me.Price(0.3f) * book &&
           _creature->HP > 0) {
        me.Spend(me.Price(0.3f) * book);
        feedback::PlayAt(_creature->FireCoroutineSound, Position2D());
        Staing(1);
        // The circle's middle lies 2 ahead and its radius is 2, so it reaches from the wizard's
        // own position to 4 ahead.
        for (const Ref<Collider>& other : Physics::OverlapCircleAll(me.Ahead(kFireReach), kFireReach))
            Scorch(me, other);
        co_await Seconds(cooldown);
    }
    NoMana();
    WizSpecial(false);
}

}  // namespace gloam
