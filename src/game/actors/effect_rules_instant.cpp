// The effects that act once and are gone.
#include "game/actors/actor_rules.h"
#include "game/actors/character.h"
#include "game/actors/effect_rules.h"
#include "game/actors/feedback.h"
#include "game/combat/arrow_controller.h"
#include "game/combat/buff.h"
#include "game/combat/debuff.h"
#include "game/core/prefabs_container_manager.h"
#include "game/items/item_effect.h"
#include "game/player/player_controller.h"
#include "platform/animation/animator.h"

namespace gloam::effect_rules {
namespace {

constexpr float kScorchShare = 0.02f;
constexpr float kScorchWithoutFlamesChance = 0.7f;
constexpr float kKnifeStamina = 1;
constexpr float kKnifeLead = 0.3f;
constexpr float kAttributePerKnifeDamage = 1.5f;

// Burns for 2% of the maximum health plus the debuff's own value: with 200 health and a value of 5
// that is 9.
void Scorch(Creature& creature, float damage) {
    Hit hit{.dmg = creature.HP_max() * kScorchShare + damage,
            .notPlayerDamage = true,
            .source = Registry().eff_d_damageFire};
    // The constant is the chance of no flames, so about three hits in ten also carry a fire
    // enchantment. It is a new asset each time, so no shared one is altered.
    if (!Chance(kScorchWithoutFlamesChance)) {
        hit.effects.push_back(MakeAsset<ItemEffectWeapon>());
        hit.effects.back()->effect = WeaponEffects::damageFire;
    }
    creature.SetDamage(hit);
}

void ShowGain(const Creature& creature, float amount, Color color) {
    const std::string number = "+" + ToText(amount, "F1");
    feedback::PeerPopup(creature.Position2D(), number, color);
    feedback::WorldPopup(creature.Position2D(), number, color);
}

void AddHealth(Creature& creature, float amount) {
    const Ref<Character> hero = creature.AsHero();
    // A negative healthEffectsMod counts as zero, so it cannot weaken the healing.
    creature.SetHP_cur(creature.HP + amount * PlusPercent(hero ? std::max(hero->healthEffectsMod, 0.f) : 0));
    ShowGain(creature, amount, colors::kGreen);
}

void AddStamina(Creature& creature, float amount) {
    creature.SetST_cur(creature.ST + amount);
    ShowGain(creature, amount, colors::kBlue);
}

void HealFully(Creature& creature) {
    if (const Ref<Character> hero = creature.AsHero()) {
        // The current health is truncated before the subtraction, so the amount covers at least
        // what is missing: at 40.7 of 100 it asks for 60, not 59.3.
        hero->AddHP(hero->HP_max() - std::trunc(hero->HP));
        hero->ctrl->HealPets();
    } else {
        creature.HP = creature.HP_max();
    }
    creature.ST = creature.ST_max();
    creature.RemoveEffect(DebuffTypes::Poison);
}

void ThrowKnife(Creature& thrower, const Buff& buff) {
    // The stamina is spent before the template is checked, so the cost does not depend on a knife
    // appearing.
    thrower.SetST_cur(thrower.ST - kKnifeStamina);
    if (!thrower.ctrl->hyperArmor) thrower.ctrl->anim->SetTrigger("GetDamage");
    if (!buff.OnUseGo) return;

    const Ref<Character> hero = thrower.AsHero();
    const Vec2 facing = thrower.Owner()->Right();
    const Ref<SceneObject> knife = Instantiate(buff.OnUseGo, thrower.Position() + facing * kKnifeLead);
    // For a hero every 1.5 points of the attribute add one point of damage: a value of 10 with
    // attribute 6 gives 14. Other creatures throw with the bare value.
    knife->GetComponent<ArrowController>()->Init({
        .direction = facing,
        .parent = thrower.faction,
        .dmg = buff.value + (hero ? hero->Attribute(buff.targetStat) / kAttributePerKnifeDamage : 0),
        .source = thrower.ctrl,
    });
}

void GainExperience(Creature& creature, float percent, bool fromNet) {
    creature.ctrl->anim->SetTrigger("t_getBuff");
    if (const Ref<Character> hero = creature.AsHero()) {
        // The percentage is taken of xp_max, and the fraction is dropped: 10 percent of 255 gives
        // 25.
        hero->AddXP(TruncateToInt(hero->xp_max * percent / 100), fromNet, hero->Entity(), true);
    }
}

void RestorePets(Creature& owner, float health) {
    const Ref<PlayerController> player = owner.ctrl.As<PlayerController>();
    if (!player) return;
    // This must be a copy taken before LoadPets, because the loop below tells new pets from old
    // ones by comparing against it.
    const auto known = player->Pets;
    player->HealPets(health);
    player->LoadPets();
    for (const Ref<SceneObject>& object : player->Pets) {
        const Ref<Creature> pet = object ? object->GetComponent<Creature>() : nullptr;
        if (!pet) continue;
        // A pet that was not there before is initialized first and then given its health; the
        // revival check comes last and covers old and new pets alike.
        if (!Contains(known, object)) {
            pet->Init();
            pet->SetHP_cur(health);
        }
        if (pet->IsKnockedOut()) pet->Revive(health);
    }
}

}  // namespace

// Returns true when the effect has been carried out here, and false when its kind is not an
// instant one and the creature was left untouched.
bool ActAtOnce(Creature& creature, const IEffect& effect, bool fromNet) {
    if (const auto* debuff = dynamic_cast<const Debuff*>(&effect)) {
        if (debuff->debuffType != DebuffTypes::JustDamage_Fire) return false;
        Scorch(creature, debuff->value);
        return true;
    }
    // A cast to a reference throws std::bad_cast, so an effect must be either a Debuff or a Buff.
    const auto& buff = dynamic_cast<const Buff&>(effect);
    switch (buff.buffType) {
        case BuffTypes::HP_add: AddHealth(creature, buff.value); break;
        case BuffTypes::MP_add: AddStamina(creature, buff.value); break;
        case BuffTypes::HealMe: HealFully(creature); break;
        case BuffTypes::Antidot: creature.UseAnitdote(); break;
        case BuffTypes::ThrowKnife: ThrowKnife(creature, buff); break;
        case BuffTypes::XP_valuePersent: GainExperience(creature, buff.value, fromNet); break;
        case BuffTypes::Usable_ResAndHealPets: RestorePets(creature, buff.value); break;
        default: return false;
    }
    return true;
}

}  // namespace gloam::effect_rules
