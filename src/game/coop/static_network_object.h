// Scene objects that nobody breaks or uses, but that must exist once in a session: furniture, runes and traps.
#pragma once

#include "game/net_schema/event_listeners.h"
#include "game/net_schema/net_states.h"

namespace gloam {

// Gives its object an identity and nothing else.
class StaticNetworkObject : public NetBehaviour {
public:
    bool instantiateOnAwake = false;  // the host makes a scene's copy anew from its template

    void OnFirstFrame() override;
};

// The same for an object with moving parts, which follow the owner's.
class StaticObjectCustomController : public StaticNetworkObject {
public:
    bool disableAnimations = true;    // on the peers that do not own it
    bool disableEnabledTrap = false;  // likewise its timers
    std::vector<Ref<SceneObject>> customObjectsArray;

    void OnAttached() override;
    void OnSimulateOwner() override;
    void Validate() const override;

private:
    auto& Parts() const { return Entity()->GetState<IStaticObjectCustomArray>().ObjectsArray; }
    void OnObjectsUpdated() const;
};

// Stands in a scene for the networked template that its SavingObject names.
class NetPrefabReplacer : public GlobalEventListener {
public:
    void OnLocalSceneLoaded(const std::string& scene) override;
};

}  // namespace gloam
