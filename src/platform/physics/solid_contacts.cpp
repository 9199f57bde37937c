#include "platform/physics/solid_contacts.h"

#include <box2d/b2_body.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <array>

#include "platform/physics/box2d_math.h"
#include "platform/physics/contact_delivery.h"

namespace gloam {
namespace {

using Pair = SolidContacts::Pair;
using CollisionHandler = void (Component::*)(const Collision&);

bool Listens(const SceneObject& object, Callback callback) {
    return (object.ComponentCallbacks() >> static_cast<int>(callback) & 1) != 0;
}

// Whether anything on the collider's object or its body's would hear of its contacts.
bool Listens(const ColliderLink& link, Callback callback = Callback::Contact) {
    const SceneObject& own = link.object;
    const SceneObject& whole = link.body ? link.body->object : own;
    return Listens(own, callback) || (&whole != &own && Listens(whole, callback));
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

void TellBoth(const Pair& pair, const std::vector<SolidContacts::Touch>& touches, Callback callback,
              CollisionHandler handler) {
    const SolidContacts::Touch& touch = touches[pair.touch];
    b2WorldManifold manifold;
    manifold.Initialize(&touch.manifold, touch.first, touch.firstRadius, touch.second, touch.secondRadius);
    const Vec2 point = FromBox2D(manifold.points[0]);
    const Vec2 fromFirst = FromBox2D(manifold.normal);
    const Vec2 normal = pair.newerFirst ? -fromFirst : fromFirst;  // from the older to the newer
    Tell({pair.newer.collider, {}, pair.older.collider, point, -normal}, callback, handler);
    Tell({pair.older.collider, {}, pair.newer.collider, point, normal}, callback, handler);
}

// Which pairs of each list the other has too. Both are sorted by key, with no key twice, so one walk tells.
struct Common {
    std::vector<uint8_t> ofFirst;
    std::vector<uint8_t> ofSecond;
};

Common CommonPairs(const std::vector<Pair>& first, const std::vector<Pair>& second) {
    Common common{std::vector<uint8_t>(first.size()), std::vector<uint8_t>(second.size())};
    for (size_t i = 0, j = 0; i < first.size() && j < second.size();) {
        if (first[i].Key() < second[j].Key()) {
            ++i;
        } else if (second[j].Key() < first[i].Key()) {
            ++j;
        } else {
            common.ofFirst[i++] = common.ofSecond[j++] = 1;
        }
    }
    return common;
}

}  // namespace

void SortPackedKeys(std::vector<PackedKey>& keys, std::vector<PackedKey>& spare) {
    // Below this, the passes' counts of each byte cost more than comparing.
    constexpr size_t kFewToCount = 512;
    if (keys.size() < kFewToCount) {
        std::ranges::sort(keys);
        return;
    }
    uint64_t used = 0;
    for (const PackedKey& key : keys) used |= key.first;
    spare.resize(keys.size());
    // Least significant byte first: each pass keeps the order of the last among those with equal bytes. A byte that
    // no key has set would leave everything where it is.
    for (int shift = 0; shift < 64; shift += 8) {
        if ((used >> shift & 0xff) == 0) continue;
        std::array<uint32_t, 256> starts{};
        for (const PackedKey& key : keys) ++starts[key.first >> shift & 0xff];
        uint32_t before = 0;
        for (uint32_t& start : starts) before += std::exchange(start, before);
        for (const PackedKey& key : keys) spare[starts[key.first >> shift & 0xff]++] = key;
        keys.swap(spare);
    }
}

void SolidContacts::GiveBackRoom() {
    previous_.shrink_to_fit();
    current_.shrink_to_fit();
    previousTouches_.shrink_to_fit();
    touches_.shrink_to_fit();
    gathered_.shrink_to_fit();
    order_.shrink_to_fit();
    sorting_.shrink_to_fit();
}

void SolidContacts::Gather(b2World& solver) {
    std::swap(previous_, current_);
    std::swap(previousTouches_, touches_);
    current_.clear();
    touches_.clear();
    ++gatherings_;
    for (b2Contact* contact = solver.GetContactList(); contact; contact = contact->GetNext()) {
        if (!contact->IsTouching()) continue;
        b2Fixture& firstFixture = *contact->GetFixtureA();
        b2Fixture& secondFixture = *contact->GetFixtureB();
        ColliderLink& first = ColliderLink::Of(&firstFixture);
        ColliderLink& second = ColliderLink::Of(&secondFixture);
        if (!Listens(first, gatherings_) && !Listens(second, gatherings_)) continue;

        // What b2Contact::GetWorldManifold() reads.
        touches_.push_back({*contact->GetManifold(), firstFixture.GetBody()->GetTransform(),
                            secondFixture.GetBody()->GetTransform(), firstFixture.GetShape()->m_radius,
                            secondFixture.GetShape()->m_radius});
        const auto touch = static_cast<uint32_t>(touches_.size() - 1);
        gathered_.push_back(first.serial < second.serial
                                ? Pair{first.Spell(), second.Spell(), touch, false, &first, &second}
                                : Pair{second.Spell(), first.Spell(), touch, true, &second, &first});
    }
    SortGathered();
    removalsAtGathering_ = removals_;
}

// A crowd touches in thousands of pairs. Both serials fit in one number for as long as fewer than 2^32 colliders have
// been made, and sorting those numbers is several times quicker than sorting the pairs.
void SolidContacts::SortGathered() {
    constexpr uint64_t kPackable = uint64_t{1} << 32;
    const auto packable = [](const Pair& pair) { return pair.newer.serial < kPackable; };
    if (!std::ranges::all_of(gathered_, packable)) {
        std::swap(current_, gathered_);
        std::ranges::stable_sort(current_, {}, &Pair::Key);
    } else {
        order_.clear();
        for (size_t i = 0; i < gathered_.size(); ++i) {
            const Pair& pair = gathered_[i];
            order_.emplace_back(pair.older.serial << 32 | pair.newer.serial, static_cast<uint32_t>(i));
        }
        SortPackedKeys(order_, sorting_);
        for (const auto& [key, index] : order_) current_.push_back(gathered_[index]);
    }
    gathered_.clear();
    const auto sameKey = [](const Pair& a, const Pair& b) { return a.Key() == b.Key(); };
    current_.erase(std::unique(current_.begin(), current_.end(), sameKey), current_.end());
}

void SolidContacts::Deliver() {
    const Common common = CommonPairs(previous_, current_);
    for (size_t i = 0; i < previous_.size(); ++i) {
        if (!common.ofFirst[i]) {
            TellBoth(previous_[i], previousTouches_, Callback::CollisionExit, &Component::OnCollisionExit);
        }
    }
    for (size_t i = 0; i < current_.size(); ++i) {
        const Pair& pair = current_[i];
        // Until a handler removes a collider, the links gathered are those of the spells, and nothing need be asked.
        const bool gatheredHold = removals_ == removalsAtGathering_;
        const ColliderLink* older = gatheredHold ? pair.olderLink : pair.older.Link();
        const ColliderLink* newer = gatheredHold ? pair.newerLink : pair.newer.Link();
        if (!older || !newer) continue;
        if (common.ofSecond[i]) {
            // Most pairs in a crowd go on unheard, which is told before any collision is made up for them.
            const bool heard = Listens(*older, Callback::CollisionStay) || Listens(*newer, Callback::CollisionStay);
            if (heard) TellBoth(pair, touches_, Callback::CollisionStay, &Component::OnCollisionStay);
        } else {
            TellBoth(pair, touches_, Callback::CollisionEnter, &Component::OnCollisionEnter);
        }
    }
}

}  // namespace gloam
