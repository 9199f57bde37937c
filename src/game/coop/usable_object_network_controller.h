// Replicates a usable object: its one flag, and the event by which every peer hears of a use.
#pragma once

#include "game/net_schema/event_listeners.h"
#include "game/net_schema/net_states.h"

namespace gloam {

class IUO;
class UsableObject;

class UsableObjectNetworkController : public EntityEventListener<IUsableObjectState> {
public:
    // The peers that perform a use; the others only show that it happened.
    enum class WhoCanUse { All, OnlyServer, OnlyClient, OnlyUser };

    Ref<UsableObject> customUO;
    bool instantiateOnAwake = false;  // the host makes a scene's copy anew from its template
    WhoCanUse whoCanUse = WhoCanUse::All;

    void SendEvent_UO();

    void OnFirstFrame() override;
    void OnAttached() override;
    void OnEvent(const Event_OnUseUO& event) override;

private:
    Ref<UsableObject> Target() const;
    Ref<IUO> Kind() const;
    void UpdateCustomBool();
    void CallVote(bool usedHere) const;
    bool Performs(bool usedHere) const;
    void ShowUsed();
};

}  // namespace gloam
