// Replicates a hero.
#pragma once

#include "game/net_schema/event_listeners.h"
#include "game/net_schema/net_states.h"

namespace gloam {

class CharacterNetworkController : public EntityEventListener<ICharacterState> {
public:
    Ref<NetEntity> PlayerInfo;

    // TODO(coop): the state and the events.
    void UpdateCharacterStats() {}
    void ChangeEquip() {}
    void ChangeDiedState(bool /*died*/) {}
    void ChangeGameState(int /*code*/) {}
    void LoadColors() {}
    void SendRollEvent() {}
    Color networkPlayerColorDark() const { return colors::kGrey; }
};

}  // namespace gloam
