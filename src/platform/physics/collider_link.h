// What the world knows of an enabled Collider: where it stands, what it touches and, if it is solid, its fixtures.
// Triggers have no fixtures; Box2D's sensors would miss scenery and tunnel.
#pragma once

#include <box2d/b2_fixture.h>

#include <vector>

#include "platform/physics/body_link.h"
#include "platform/physics/collider.h"
#include "platform/physics/figure.h"

namespace gloam {

// A collider during one spell of being enabled. Safe to keep, unlike its link.
struct ColliderSpell {
    uint64_t serial = 0;
    Ref<Collider> collider;

    // Null once the spell is over.
    ColliderLink* Link() const;
};

// Aligned to a line of memory, so that what a step reads of a collider lies on the link's first two lines.
class alignas(64) ColliderLink {
public:
    ColliderLink(Collider& collider, uint64_t serial)
        : serial(serial), collider(collider), object(*collider.Owner()), handle(&collider) {}
    ColliderLink(const ColliderLink&) = delete;
    ColliderLink& operator=(const ColliderLink&) = delete;
    ~ColliderLink() { Attach(nullptr); }

    static ColliderLink& Of(b2Fixture* fixture);
    static ColliderLink* Of(const Collider& collider) { return collider.link_; }

    ColliderSpell Spell() const { return {serial, handle}; }
    bool IsSimulated() const { return !body || body->body.simulated; }

    void Attach(BodyLink* newBody);
    // Reads the collider's layer, kind and geometry again.
    void Measure();
    // Makes the fixtures match the last Measure(). Scenery hangs on `ground`. Tells whether any fixture came or went.
    bool FitFixtures(b2Body& ground);

    // What a step reads of every collider that moves or touches comes first: the first line, with the world's and the
    // index's bookkeeping.
    const uint64_t serial;
    Collider& collider;
    SceneObject& object;  // the collider's, which outlives the link
    BodyLink* body = nullptr;
    int layer = 0;
    int proxy = -1;
    int proxyLayer = 0;
    int keptProxy = -1;     // in the index's tree of triggers that are kept their neighbours
    uint32_t measures = 0;  // how often Measure() has run: the figure is the same while this is
    bool trigger = false;
    bool hasLooked = false;
    bool stale = false;
    bool adrift = false;
    bool bodyUnknown = true;
    bool fixturesStale = false;
    bool hasListeners = false;
    // The second line, up to the figure's first point: all that a look at a circle reads.
    uint64_t listenersSeen = 0;  // the solid contacts' gathering that last asked, and what it found
    const Ref<Collider> handle;  // leads to the collider for as long as the link lives
    Vec2 sweep;  // the body's travel, when that was too far for the figure's end position to tell what it met
    Figure figure;
    Rect bounds;  // of the figure over its sweep

    std::vector<ColliderSpell> touches;  // of a trigger, by serial

    // A trigger without a body stays where it is until it is measured again, so the index keeps the list of what is
    // filed near it as things are filed and unfiled, instead of it searching each step.
    struct Neighbour {
        ColliderLink* link;
        uint32_t measure = 0;  // the neighbour's count of measures when `overlaps` was found; 0 before that
        bool overlaps = false;
    };
    std::vector<Neighbour> neighbours;
    std::vector<ColliderLink*> keptBy;  // the triggers that list this one among their neighbours
    uint32_t keptLayers = 0;            // the layers whose colliders the neighbours are
    uint32_t measuresAtLook = 0;        // as they were at the trigger's last look
    int listedAt = -1;                  // in the index's list of what is filed on that layer
    b2AABB slackened{};                 // the bounds with the room to move that the index filed, before the tree's own

private:
    void AddHull(b2Body& holder);
    void AddOutlines(b2Body& holder);
    void AddFixture(b2Body& holder, const b2Shape& shape);
    void RemoveFixtures();

    std::vector<b2Fixture*> fixtures_;
    Figure fitted_;  // what the fixtures were made from, in their body's space
    int fittedLayer_ = -1;
};

// Asked of every touch of every trigger at each look.
inline ColliderLink* ColliderSpell::Link() const {
    ColliderLink* link = collider ? ColliderLink::Of(*collider) : nullptr;
    return link && link->serial == serial ? link : nullptr;
}

}  // namespace gloam
