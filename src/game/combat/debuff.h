// A negative effect: poison, a stun, a curse. Some debuffs only name the cause of a hit.
#pragma once

#include "game/combat/effect_types.h"
#include "game/combat/i_effect.h"

namespace gloam {

class Debuff : public IEffect {
public:
    DebuffTypes debuffType = DebuffTypes::Poison;

    // A working copy with its full time left, whose value the caller may change. It keeps the kind, the picture, the
    // value, what it makes and the terms of its texts, but not the words around the title's postfix.
    Shared<Debuff> Copy() const;

    bool SameKind(const IEffect& other) const override;
    Shared<IEffect> Duplicate() const override;
};

}  // namespace gloam
