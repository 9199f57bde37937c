// On every blood decal: hides it when its time is up and, where the decal is an entity, shows the other peers its
// sprite and whether it is poison.
#pragma once

#include "game/net_schema/event_listeners.h"
#include "game/net_schema/net_states.h"

namespace gloam {

class BloodNetworkController : public EntityEventListener<IBloodState> {
public:
    // Replaces an earlier timer.
    void DisableAfter(float time);
    void SendRandomIndex(int index);
    // Each peer recolours its own decals, so there is nothing to send.
    void SendChangeBloodEvent(bool /*poison*/) {}

    void OnAttached() override;

private:
    Routine HideAfter(float seconds);
    void ApplyBloodState_RandomSprite();
    void ApplyBloodState_Poison();

    RoutineHandle hiding_;
};

}  // namespace gloam
