/*
 * Makes copies of a debuff and tells whether two effects are debuffs of the same type, whatever
 * their other values.
 */
#include "game/combat/debuff.h"

namespace gloam {

REFLECT(Debuff, IEffect) {
    FIELDS(debuffType);
}

Shared<Debuff> Debuff::Copy() const {
    auto copy = Duplicate().As<Debuff>();
    copy->titlePostfix_prev.clear();
    copy->titlePostfix_after.clear();
    return copy;
}

bool Debuff::SameKind(const IEffect& other) const {
    const auto* debuff = dynamic_cast<const Debuff*>(&other);
    return debuff && debuff->debuffType == debuffType;
}

// A creature's own copy is whole.
Shared<IEffect> Debuff::Duplicate() const {
    auto copy = MakeAsset<Debuff>(*this);
    // A copy starts with its full time, however much the source has used up.
    copy->timeReal = time;
    return copy;
}

}  // namespace gloam
