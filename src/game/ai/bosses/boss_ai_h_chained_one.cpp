/*
 * Registers the champion for reflection, with no members of its own.
 */
#include "game/ai/bosses/boss_ai_h_chained_one.h"

namespace gloam {

REFLECT(BossAI_H_ChainedOne, Duellist) {}

}  // namespace gloam
