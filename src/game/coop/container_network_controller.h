// Replicates a container, or a group of them that share one health: that health, and the hits taken on other peers.
#pragma once

#include "game/net_schema/event_listeners.h"
#include "game/net_schema/net_states.h"

namespace gloam {

class Container;

class ContainerNetworkController : public EntityEventListener<IContainerState> {
public:
    bool getContsFromChild = false;
    bool instantiateOnAwake = false;    // the host makes a scene's copy anew from its template
    bool disableAnimations = false;     // on the peers that do not own it
    std::vector<Ref<Container>> conts;  // a lone container is a group of one

    void SendEvent_Attack(float damage, Ref<NetEntity> arrowSource, int index);
    // A lid that is lifted travels as a hit without damage.
    void SendEvent_Open() { SendEvent_Attack(0, {}, 0); }
    // The owner publishes the health; the others take it.
    void UpdateStateHP();

    void OnFirstFrame() override;
    void OnAttached() override;
    void OnDetached() override;
    void OnEvent(const Event_ContainerDamage& event) override;
    void Validate() const override;

private:
    void FindContainers();
    Routine AwaitHealth();
};

}  // namespace gloam
