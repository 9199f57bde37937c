// Names what killed a hero.
#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/combat/debuff.h"
#include "game/world_objects/trap_object.h"

namespace gloam {
namespace {

Ref<Creature> KillingMonster(const HitSource& source) {
    const Ref<AIController> brain = source.AsComponent().As<AIController>();
    return brain ? brain->_creature : nullptr;
}

std::string LifelessCause(const HitSource& source) {
    if (const auto debuff = source.AsEffect().As<Debuff>()) return debuff->titleLocalized.Text();
    if (const auto trap = source.AsTrap()) return Localization::Get("Objects/Traps/" + trap->TrapID);
    return "";
}

}  // namespace

std::string Character::DamageSourceStringNormalized() const {
    const Ref<Creature> monster = KillingMonster(DamageSource);
    return monster ? monster->creatureLocalizedName.Text() : LifelessCause(DamageSource);
}

std::string Character::DamageSourceString() const {
    const Ref<Mob> mob = KillingMonster(DamageSource).As<Mob>();
    if (!mob) return LifelessCause(DamageSource);
    const bool champion = mob->mobPriority == MobPriority::hero || mob->mobPriority == MobPriority::miniBoss;
    return (champion ? "mobMiniBoss_" : "mobName_") + mob->creatureID;
}

std::string Character::DamageSourceUpper() const {
    const Ref<Mob> mob = KillingMonster(DamageSource).As<Mob>();
    return mob ? Format("mobUpper_{0}{1}", mob->IsFemale() ? "fem_" : "", EnumName(mob->upper)) : "";
}

int Character::DamageSourceLvl() const {
    const Ref<Controller> killer = DamageSource.AsController();
    return killer ? killer->_creature->lvl : -1;
}

}  // namespace gloam
