// A service that a character offers. He turns to whoever comes up, and back again when they have left.
#pragma once

#include "game/world_objects/iuo.h"

namespace gloam {

class Controller;
class Creature;

class TendedService : public IUO {
public:
    Ref<Controller> ctrl;  // empty when nobody tends it
    Ref<Creature> npc;
    Vec2 defaulRotation;

    void Initialize() override;
    void OnStay() override;
    void OnFrame() override;

protected:
    // Every frame without a user.
    virtual void Idle();
    bool IsKeeperFriendly() const;
};

}  // namespace gloam
