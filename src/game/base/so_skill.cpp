#include "game/base/so_skill.h"

namespace gloam {

REFLECT_ENUM(SO_Skill::SkillEffects, activateAnimation, summonPet, spdAttack_Lunge);
REFLECT(SO_Skill, Asset) {
    FIELDS(skillEffect);
}

}  // namespace gloam
