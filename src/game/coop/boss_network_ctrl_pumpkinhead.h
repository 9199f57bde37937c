// Replicates the pumpkin head's level, and replays on the other peers the attacks that his owner chooses.
#pragma once

#include "game/net_schema/event_listeners.h"
#include "game/net_schema/net_states.h"

namespace gloam {

class BossAI_M_PumpkinHead;

class BossNetworkCtrl_Pumpkinhead : public EntityEventListener<IBossState_Pumpkinhead> {
public:
    Ref<BossAI_M_PumpkinHead> boss;

    // The attack is named by its animator trigger.
    void SendAttackEvent(std::string_view attackID);

    void OnEnable() override;
    void OnAttached() override;
    void OnEvent(const AttackEvent_BossAttack& event) override;

private:
    void TakeLevel();
    void FollowChangeOfPhase();
};

}  // namespace gloam
