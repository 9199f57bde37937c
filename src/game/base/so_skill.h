// A hero skill.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class SO_Skill : public Asset {
public:
    enum class SkillEffects { activateAnimation, summonPet, spdAttack_Lunge };

    SkillEffects skillEffect = SkillEffects::activateAnimation;

    // TODO(base): texts, levels and prices.
    std::string Name() const { return {}; }
};

}  // namespace gloam
