/*
 * Decides which monster kinds can take a variant, and reduces a stat change to unchanged, raised
 * or lowered. IsPossible looks the variant up in the dictionary and hands the kind to Suits, which
 * tests class, size and AI behaviors. A variant with no entry is not possible.
 */
#include "game/world/mob_upgrades_data.h"

#include "game/actors/mob.h"
#include "game/ai/ai_controller.h"
#include "platform/render/sprite.h"

namespace gloam {

REFLECT(MobUpperData) {
    FIELDS(EXCEPT_BEHAVIORS, REQUIRED_BEHAVIORS, icon, color, customClass, exceptThisClass, onlyBig, sizeMod);
    FIELDS(HP_value_mod, HP_multiplier_mod, MP_value_mod, MP_multiplier_mod, Damage_value_mod, Damage_multiplier_mod,
           SpeedMove_multiplier_mod, SpeedFight_multiplier_mod, XP_multiplier_mod, Armor_value_mod);
}
REFLECT(MobUpgradesData, Component) {
    FIELDS(upgradesDictionary);
}

MobUpperData::Types MobUpperData::Direction(float bonus, float factor) {
    // A raise is tested first, so a bonus of -5 with a factor of 1.2 still gives grn.
    if (bonus > 0 || factor > 1) return Types::grn;
    return bonus < 0 || factor < 1 ? Types::red : Types::def;
}

bool MobUpperData::Suits(const Mob& kind) const {
    if ((exceptThisClass && kind.mobClass == customClass) || (onlyBig && !kind.isBigMonster)) return false;
    const Ref<AIController> brain = kind.GetComponent<AIController>();
    // A kind without an AIController has none of the flags: it passes the exceptions but fails a
    // non-empty REQUIRED_BEHAVIORS.
    const auto has = [&](AIBehavior flag) { return brain && brain->Has(flag); };
    return std::ranges::none_of(EXCEPT_BEHAVIORS, has) &&
           (REQUIRED_BEHAVIORS.empty() || std::ranges::any_of(REQUIRED_BEHAVIORS, has));
}

bool MobUpgradesData::IsPossible(MobUppers upper, const Mob& kind) const {
    const MobUpperData* variant = upgradesDictionary.Find(upper);
    return variant && variant->Suits(kind);
}

}  // namespace gloam
