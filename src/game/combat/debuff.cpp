#include "game/combat/debuff.h"

namespace gloam {

REFLECT(Debuff, IEffect) {
    FIELDS(debuffType);
}

Shared<Debuff> Debuff::Copy() const {
    auto copy = MakeAsset<Debuff>(*this);
    copy->timeReal = time;
    return copy;
}

bool Debuff::SameKind(const IEffect& other) const {
    const auto* debuff = dynamic_cast<const Debuff*>(&other);
    return debuff && debuff->debuffType == debuffType;
}

Shared<IEffect> Debuff::Duplicate() const {
    return Copy();
}

}  // namespace gloam
