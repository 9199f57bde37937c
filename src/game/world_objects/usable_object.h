// The driver of something that heroes use: it owns the trigger area, the use button and the sounds, and leaves what
// happens to the IUO on its object or below it.
#pragma once

#include "platform/scene/scene.h"

namespace gloam {

class AudioClip;
class Collider;
class Creature;
class IUO;
class Sprite;
class UsableObjectNetworkController;

class UsableObject : public Component {
public:
    Shared<Sprite> Icon;
    Shared<AudioClip> SFX_OnUse;
    Shared<AudioClip> SFX_OnTriggerEnter;
    bool AudioFromIUO = false;  // the kind plays its own sounds
    Ref<IUO> _IUO;
    bool EDITOR_OBJECT = false;                                     // a preview in the map editor, which stays inert
    Ref<UsableObjectNetworkController> customUO_NetworkController;  // one on another object that serves this one

    // Asks for a use. Online it is performed when the event comes back.
    void OnUse();
    // Performs the use on this peer.
    void OnUseRPC();
    // Without a user, takes the first hero in the area.
    void OverlapTarget();
    // Offers itself to whoever stands in the area already.
    void OfferAgain();
    // From one player, or with -1 from all.
    void WithdrawButton(int playerID = -1);
    // Whether the hero still counts as its user and would be offered it now, were he to enter.
    bool StillOffersItselfTo(Ref<Creature> hero);

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroy() override;
    void OnTriggerEnter(Ref<Collider> other) override;
    void OnTriggerExit(Ref<Collider> other) override;
    void Validate() const override;

private:
    void Offer(Ref<Creature> hero);
};

}  // namespace gloam
