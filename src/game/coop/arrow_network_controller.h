// Replicates a projectile: where it is, and whether its owner has hidden it.
#pragma once

#include "game/net_schema/event_listeners.h"
#include "game/net_schema/net_states.h"

namespace gloam {

class ArrowNetworkController : public EntityEventListener<IArrowState> {
public:
    bool instantiateOnAwake = false;  // the host makes a scene's copy anew, from the first word of its name
    Ref<SceneObject> customObject;    // moves in place of the projectile's own object

    // The controller of an attached projectile, or empty.
    static Ref<ArrowNetworkController> Of(Ref<NetEntity> projectile);

    void ChangeEnableState(bool enabled);
    // A projectile that has stuck stays where each peer has it.
    void StopReplicatingPosition();
    // Lodges this peer's copy in what its owner reports to have hit.
    void StickIn(Ref<SceneObject> victim);
    void SetParentWithDelay(float delay, Ref<SceneObject> parent) { Start(Reparent(delay, parent)); }

    void OnFirstFrame() override;
    void OnAttached() override;

private:
    Ref<SceneObject> Driven() const { return customObject ? customObject : Owner(); }
    void OnChangeEnableState();
    void Recreate();
    Routine Reparent(float delay, Ref<SceneObject> parent);
};

}  // namespace gloam
