// What a usable object does. Every kind of object derives from IUO; the UsableObject beside or above it drives it.
#pragma once

#include "platform/localization/localization.h"
#include "platform/scene/scene.h"

namespace gloam {

class Creature;
class NetEntity;
class UsableObject;
class UsableObjectNetworkController;

class IUObject {
public:
    Ref<Creature> target;  // the hero who entered last and was accepted

    virtual void OnUse() = 0;

protected:
    ~IUObject() = default;
};

class IUO : public Component, public IUObject {
public:
    Ref<UsableObject> UO;  // set at the driver's first frame, after Initialize
    LocalizedString titleLocalized;
    Ref<UsableObjectNetworkController> NetController;

    virtual void Initialize() {}
    // Whether the creature may become the user.
    virtual bool Condition(Ref<Creature> /*t*/) { return true; }
    // Takes on the used look without the use, on a peer that does not perform it.
    virtual void DisableIUO() {}
    // Any collider, accepted or not.
    virtual void OnEnter(Ref<SceneObject> /*obj*/) {}
    // Every physics step while there is a user.
    virtual void OnStay() {}
    void OnUse() override {}
    virtual void OnExit() {}

    // Online only a living hero of this peer passes.
    static bool NetworkCondition(Ref<Creature> t);

    void OnPhysicsStep() override;

protected:
    // The user, who is looked for nearby when none is recorded. Empty if nobody is there.
    Ref<Creature> FindUser();
    // The object's entity, if it is attached in a running session.
    Ref<NetEntity> AttachedEntity() const;
    // A red notice over the object, on every peer.
    void Refuse(const std::string& term) const;
};

}  // namespace gloam
