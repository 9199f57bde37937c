// A door that heroes open and close with the use button, unless it is locked.
#pragma once

#include "game/world_objects/iuo.h"

namespace gloam {

class Container;
class Creature;

class UO_Door : public IUO {
public:
    bool opened = false;
    bool needKey = false;
    bool changeLayerAfterUse = false;  // once used, the closed leaf no longer counts as an obstacle
    Ref<SceneObject> Opened;
    Ref<SceneObject> Closed;
    Ref<Container> contForSecretTiles;  // its secret room is revealed when the door opens

    void OnUseRPC();
    void UpdateDoor();
    void ChangeNeedKeyState(bool locked);

    bool Condition(Ref<Creature> /*t*/) override { return !needKey && Closed; }
    void OnStay() override;
    void OnUse() override { OnUseRPC(); }

private:
    void OfferAgain();

    float secondsWithoutButton_ = 0;
};

}  // namespace gloam
