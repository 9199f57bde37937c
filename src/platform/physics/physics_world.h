// Owns everything physical and runs the step. Game code goes through Body, Collider and Physics instead.
#pragma once

#include <box2d/b2_world.h>

#include <map>
#include <memory>

#include "platform/physics/collider_index.h"
#include "platform/physics/solid_contacts.h"
#include "platform/scene/system.h"

namespace gloam {

class PhysicsWorld : public System {
public:
    PhysicsWorld();

    static PhysicsWorld& Instance() { return SystemOf<PhysicsWorld>(); }

    void Add(Body& body);
    void Remove(Body& body);
    void Add(Collider& collider);
    void Remove(Collider& collider);
    void MarkStale(ColliderLink& link);
    void MarkMoved(ColliderLink& link);

    // Up to date for at least these layers.
    const ColliderIndex& Index(uint32_t layers = 0);
    // Up to date for a trigger and all that it can meet.
    const ColliderIndex& IndexAround(ColliderLink& trigger);
    const LayerMatrix& Matrix() const { return matrix_; }
    // Has the index keep the trigger's neighbours until the trigger is measured again.
    void KeepNeighbours(ColliderLink& trigger) { index_.Keep(trigger, matrix_.MetBy(trigger.layer)); }

    // Moves the bodies, then delivers the contacts: handlers may do anything to the world.
    void PhysicsStep() override;
    void OnSceneUnloaded() override;

private:
    void Refresh(ColliderLink& link);
    void DropTouches(ColliderLink& link);
    void ListTrigger(ColliderLink& link, bool wasListed, bool listed, int wasLayer);
    // Tells whether fixtures of the scenery or of a body that is not dynamic came or went.
    bool FitFixtures();
    // `toCells` is the inverse of the wall's place.
    void KeepOutOf(const ColliderLink& wall, const Affine& toCells, BodyLink& body);
    void DeliverTriggerContacts();

    LayerMatrix matrix_;
    b2World solver_{b2Vec2{0, 0}};
    b2Body* ground_;
    ColliderIndex index_;
    uint64_t removals_ = 0;  // of links
    SolidContacts solidContacts_{removals_};

    BodyLink::Ledger ledger_;  // outlives the bodies, which are destroyed first
    std::vector<std::unique_ptr<BodyLink>> bodies_;
    std::vector<BodyLink*> sleepers_;             // of this step: the bodies that might sleep through it
    std::map<uint64_t, ColliderLink> colliders_;  // by serial
    // A trigger as the roll of those that look reads it, without a visit to its link: in a crowd most wait their turn.
    struct Looker {
        ColliderLink* link;
        uint64_t serial;
        int interval;  // the steps between two looks on its layer, as last measured
        bool hasLooked;
    };
    std::vector<Looker> triggers_;  // in the order in which they look
    std::vector<ColliderSpell> dueLooks_;
    std::vector<ColliderLink*> tileWalls_;
    std::vector<std::pair<const ColliderLink*, Affine>>
        walls_;  // the simulated tile walls of this step, and their inverses
    std::vector<ColliderLink*> stale_;
    std::vector<ColliderLink*> adrift_;  // slow triggers that have only moved: left until they look or are asked for
    std::vector<ColliderLink*> unfitted_;
    std::vector<std::pair<Ref<Collider>, std::vector<ColliderSpell>>> switchedOff_;  // triggers, and what they touched
    uint64_t lastSerial_ = 0;
    uint64_t steps_ = 0;
};

}  // namespace gloam
