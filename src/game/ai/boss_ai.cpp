/*
 * Registers BossAI as an AIController with lvlMod and gender as fields.
 */
#include "game/ai/boss_ai.h"

namespace gloam {

REFLECT(BossAI, AIController) {
    FIELDS(lvlMod, gender);
}

}  // namespace gloam
