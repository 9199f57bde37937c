#include "platform/physics/solid_contacts.h"

#include <box2d/b2_contact.h>

#include "platform/physics/box2d_math.h"
#include "platform/physics/contact_delivery.h"

namespace gloam {
namespace {

using Pair = SolidContacts::Pair;
using CollisionHandler = void (Component::*)(const Collision&);

bool Listens(const Ref<SceneObject>& object) {
    return (object->ComponentCallbacks() >> static_cast<int>(Callback::Contact) & 1) != 0;
}

bool Listens(const ColliderLink& link) {
    const Ref<SceneObject> own = link.collider.Owner();
    const Ref<SceneObject> whole = link.body ? link.body->body.Owner() : own;
    return Listens(own) || (whole != own && Listens(whole));
}

// A collider takes part in many contacts, and nothing that could change the answer runs during a gathering.
bool Listens(ColliderLink& link, uint64_t gathering) {
    if (std::exchange(link.listenersSeen, gathering) != gathering) link.hasListeners = Listens(std::as_const(link));
    return link.hasListeners;
}

Ref<SceneObject> BodyObject(const Collider& collider) {
    const ColliderLink* link = ColliderLink::Of(collider);
    return link && link->body ? link->body->body.Owner() : collider.Owner();
}

void Tell(Collision collision, Callback callback, CollisionHandler handler) {
    if (!collision.collider || !collision.ownCollider) return;
    collision.object = BodyObject(*collision.collider);
    const auto call = [&](Component& component) {
        if (collision.collider) (component.*handler)(collision);
    };
    const Ref<SceneObject> own = collision.ownCollider->Owner();
    const Ref<SceneObject> whole = BodyObject(*collision.ownCollider);
    ForEachListener(own, callback, call);
    if (whole != own) ForEachListener(whole, callback, call);
}

void TellBoth(const Pair& pair, Callback callback, CollisionHandler handler) {
    Tell({pair.newer.collider, {}, pair.older.collider, pair.point, -pair.normal}, callback, handler);
    Tell({pair.older.collider, {}, pair.newer.collider, pair.point, pair.normal}, callback, handler);
}

bool Holds(const std::vector<Pair>& pairs, const Pair& pair) {
    return std::ranges::binary_search(pairs, pair.Key(), {}, &Pair::Key);
}

}  // namespace

void SolidContacts::Gather(b2World& solver) {
    std::swap(previous_, current_);
    current_.clear();
    ++gatherings_;
    for (b2Contact* contact = solver.GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching()) continue;
        ColliderLink& first = ColliderLink::Of(contact->GetFixtureA());
        ColliderLink& second = ColliderLink::Of(contact->GetFixtureB());
        if (!Listens(first, gatherings_) && !Listens(second, gatherings_)) continue;

        b2WorldManifold manifold;
        contact->GetWorldManifold(&manifold);
        const Vec2 point = FromBox2D(manifold.points[0]);
        const Vec2 normal = FromBox2D(manifold.normal);
        current_.push_back(first.serial < second.serial ? Pair{first.Spell(), second.Spell(), point, normal}
                                                        : Pair{second.Spell(), first.Spell(), point, -normal});
    }
    std::ranges::sort(current_, {}, &Pair::Key);
    const auto sameKey = [](const Pair& a, const Pair& b) { return a.Key() == b.Key(); };
    current_.erase(std::unique(current_.begin(), current_.end(), sameKey), current_.end());
}

void SolidContacts::Deliver() {
    for (const Pair& pair : previous_) {
        if (!Holds(current_, pair)) TellBoth(pair, Callback::Contact, &Component::OnCollisionExit);
    }
    for (const Pair& pair : current_) {
        if (!pair.older.Link() || !pair.newer.Link()) continue;
        if (Holds(previous_, pair)) {
            TellBoth(pair, Callback::CollisionStay, &Component::OnCollisionStay);
        } else {
            TellBoth(pair, Callback::Contact, &Component::OnCollisionEnter);
        }
    }
}

}  // namespace gloam
