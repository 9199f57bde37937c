// Names what killed a hero.
#include "game/actors/character.h"
#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "game/ai/bosses/boss_ai.h"
#include "game/combat/debuff.h"
#include "game/world_objects/trap_object.h"
#include "platform/render/sprite_renderer.h"
#include "platform/scene/content.h"

namespace gloam {
namespace {

// Reaches the creature through the source's AI controller. A source without one yields null, and
// Describe then takes the name from LifelessCause.
Ref<Creature> KillingMonster(const HitSource& source) {
    const Ref<AIController> brain = source.AsComponent().As<AIController>();
    return brain ? brain->_creature : nullptr;
}

// A debuff gives its own localized title, while a trap is looked up by its id: "Spikes" reads
// "Objects/Traps/Spikes". Other sources give an empty string.
std::string LifelessCause(const HitSource& source) {
    if (const auto debuff = source.AsEffect().As<Debuff>()) return debuff->titleLocalized.Text();
    if (const auto trap = source.AsTrap()) return Localization::Get("Objects/Traps/" + trap->TrapID);
    return "";
}

// The first picture that exists wins. The sprite on the body is a last resort, and for mobs only;
// the result may be null.
Shared<Sprite> PortraitOf(const Creature& creature) {
    if (creature.icon) return creature.icon;
    if (creature.customPreviewSprite) return creature.customPreviewSprite;
    return creature.AsMob() && creature.heroSprite() ? creature.heroSprite()->sprite : nullptr;
}

// The monster as its template stands, for a picture of it whole: the body itself may be mid-blow, or gone.
Ref<Creature> KindOf(const Creature& body) {
    const Ref<SceneObject> kind = Content::Template(body.Owner()->TemplatePath());
    return kind ? kind->GetComponent<Creature>() : nullptr;
}

DeathCause Describe(const HitSource& source) {
    DeathCause cause{.known = static_cast<bool>(source), .effect = source.AsEffect()};
    const Ref<Creature> monster = KillingMonster(source);
    const Ref<Mob> mob = monster.As<Mob>();
    cause.name = monster ? monster->creatureLocalizedName.Text() : LifelessCause(source);
    if (mob) {
        const bool champion = mob->mobPriority == MobPriority::hero || mob->mobPriority == MobPriority::miniBoss;
        // With the creatureID "rat", a hero or miniBoss gives "mobMiniBoss_rat" and other
        // priorities give "mobName_rat".
        cause.term = (champion ? "mobMiniBoss_" : "mobName_") + mob->creatureID;
        cause.upper = Format("mobUpper_{0}{1}", mob->IsFemale() ? "fem_" : "", EnumName(mob->upper));
    } else {
        // Without a mob the term is the same ready text that names a debuff or trap, not a key
        // built from a creatureID.
        cause.term = LifelessCause(source);
    }
    // This asks for any controller, KillingMonster for an AIController, so creature can be true
    // while the name stays empty.
    if (const Ref<Controller> killer = source.AsController()) {
        cause.creature = true;
        cause.monster = static_cast<bool>(killer->GetComponent<Mob>());
        cause.boss = static_cast<bool>(killer.As<BossAI>());
        if (const Ref<Creature> body = killer->_creature) {
            cause.level = body->lvl;
            // A rank of -1 marks a body that is no mob.
            cause.rank = body->AsMob() ? static_cast<int>(body->AsMob()->mobPriority) : -1;
            cause.portrait = PortraitOf(*body);
            if (body->AsMob()) cause.kind = KindOf(*body);
            cause.tint = body->_defColor;
        }
    }
    if (const Ref<TrapObject> trap = source.AsTrap()) {
        cause.trap = true;
        cause.portrait = trap->TrapIcon;
    }
    return cause;
}

}  // namespace

// Keeps both the live source and a description taken now, so the cause can still be told when the
// source no longer tests true.
void Character::RecordDeathCause(const HitSource& source) {
    DamageSource = source;
    recordedCause_ = Describe(source);
}

// While the source holds, the description is built afresh on each call and follows its current
// state; afterwards the recorded one answers. The accessors below each go through here and pick
// one field.
DeathCause Character::Cause() const {
    return DamageSource ? Describe(DamageSource) : recordedCause_;
}

std::string Character::DamageSourceStringNormalized() const {
    return Cause().name;
}

std::string Character::DamageSourceString() const {
    return Cause().term;
}

std::string Character::DamageSourceUpper() const {
    return Cause().upper;
}

int Character::DamageSourceLvl() const {
    return Cause().level;
}

}  // namespace gloam
