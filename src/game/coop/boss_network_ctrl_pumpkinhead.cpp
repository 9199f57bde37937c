#include "game/coop/boss_network_ctrl_pumpkinhead.h"

namespace gloam {

REFLECT(BossNetworkCtrl_Pumpkinhead, NetBehaviour) {}

}  // namespace gloam
