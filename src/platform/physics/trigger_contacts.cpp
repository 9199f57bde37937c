#include "platform/physics/trigger_contacts.h"

#include <algorithm>
#include <span>

#include "platform/physics/contact_delivery.h"
#include "platform/physics/physics_world.h"
#include "platform/scene/stage.h"

namespace gloam {
namespace {

struct Entry {
    float fraction;  // of the step
    ColliderSpell other;
};

struct Findings {
    std::vector<ColliderSpell> exits;
    std::vector<Entry> entries;
};

using TriggerHandler = void (Component::*)(Ref<Collider>);

// Whether a touch goes on past a look.
enum class Going : bool { ends, on };

void Tell(const Ref<Collider>& listener, Callback callback, TriggerHandler handler, const Ref<Collider>& other) {
    if (!listener || !other) return;
    ForEachListener(listener->Owner(), callback, [&](Component& component) {
        if (other) (component.*handler)(other);
    });
}

void TellBoth(Ref<Collider> trigger, Ref<Collider> other, Callback callback, TriggerHandler handler) {
    Tell(trigger, callback, handler, other);
    if (other && !other->IsTrigger()) Tell(other, callback, handler, trigger);
}

bool TakesPart(const ColliderSpell& spell) {
    const ColliderLink* link = spell.Link();
    return link && link->IsSimulated();
}

// Whether a circle that came along `travel` passed another circle well clear of it, the commonest miss in a crowd,
// which needs no cast.
bool PassWide(const Figure& mover, Vec2 travel, const Figure& target) {
    if (mover.cells || target.cells || mover.convex.count != 1 || target.convex.count != 1) return false;
    const Vec2 end = mover.convex.points[0];
    const Vec2 start = end - travel;
    const Vec2 toTarget = target.convex.points[0] - start;
    const float length = travel.SqrLength();
    const float along = length > 0 ? std::clamp(Dot(toTarget, travel) / length, 0.f, 1.f) : 0.f;
    const float reach = (mover.convex.radius + target.convex.radius) * 1.01f + 2 * kTouchingGap;
    return (toTarget - travel * along).SqrLength() > reach * reach;
}

// When in the step the two first touched.
std::optional<float> MeetingTime(const ColliderLink& trigger, const ColliderLink& other) {
    const ColliderLink& mover = trigger.figure.cells ? other : trigger;
    const ColliderLink& target = trigger.figure.cells ? trigger : other;
    const Vec2 travel = mover.sweep - target.sweep;
    if (PassWide(mover.figure, travel, target.figure)) return std::nullopt;
    const auto impact = Cast(mover.figure.convex.Shifted(-travel), travel, target.figure);
    return impact ? std::optional(impact->fraction) : std::nullopt;
}

// Finds a collider among a trigger's touches. A sense in a crowd has hundreds, and halving the list for each of them
// would be most of a step's cost, so the low bits of the serial give a first guess. The list does not change while it
// finds: where it lies and how long it is are read once, not again after each entry that the look writes down.
class TouchFinder {
public:
    explicit TouchFinder(const std::vector<ColliderSpell>& touches) : touches_(touches.data()), count_(touches.size()) {
        for (size_t i = 0; i < count_; ++i) GuessFor(touches_[i].serial) = static_cast<uint16_t>(i);
    }

    std::optional<size_t> Find(uint64_t serial) const {
        if (Holds(GuessFor(serial), serial)) return GuessFor(serial);
        const std::span<const ColliderSpell> touches(touches_, count_);
        const size_t place = std::ranges::lower_bound(touches, serial, {}, &ColliderSpell::serial) - touches.begin();
        return Holds(place, serial) ? std::optional(place) : std::nullopt;
    }

private:
    static uint16_t& GuessFor(uint64_t serial) {
        static std::array<uint16_t, 4096> guesses;
        return guesses[serial % guesses.size()];
    }
    bool Holds(size_t place, uint64_t serial) const { return place < count_ && touches_[place].serial == serial; }

    const ColliderSpell* const touches_;
    const size_t count_;
};

// Visits what the index files near a trigger. A sense in a crowd has hundreds of candidates and waits mostly on
// memory, so they are listed first and each is fetched a few candidates before it is tested.
template <class Consider>
void ForEachCandidate(const ColliderLink& trigger, const ColliderIndex& index, uint32_t layers, Consider consider) {
    constexpr size_t kAhead = 4;                   // candidates between two stages of fetching: link, body link, body
    static std::vector<const ColliderLink*> near;  // kept from look to look
    near.clear();
    index.ForEachFiledNearOften(trigger.bounds, layers, [](const ColliderLink& other) { near.push_back(&other); });
    const auto fetch = [](const void* data) { __builtin_prefetch(data); };
    // The link's first two lines, from the serial to a circle's centre; then its body link; then whether its body is
    // simulated.
    const auto fetchLink = [&](const ColliderLink* link) {
        fetch(link);
        fetch(reinterpret_cast<const char*>(link) + 64);
    };
    const auto fetchBodyLink = [&](const ColliderLink* link) {
        if (link->body) fetch(link->body);
    };
    const auto fetchBody = [&](const ColliderLink* link) {
        if (link->body) fetch(&link->body->body.simulated);
    };
    // Considering a candidate changes nothing of the list, which lets it stay in registers.
    const ColliderLink* const* const candidates = near.data();
    const size_t count = near.size();
    size_t i = 0;
    // Until the last few, each stage has a candidate to fetch, which need not be asked of each.
    for (; i + 3 * kAhead < count; ++i) {
        fetchLink(candidates[i + 3 * kAhead]);
        fetchBodyLink(candidates[i + 2 * kAhead]);
        fetchBody(candidates[i + kAhead]);
        consider(*candidates[i]);
    }
    for (; i < count; ++i) {
        if (i + 2 * kAhead < count) fetchBodyLink(candidates[i + 2 * kAhead]);
        if (i + kAhead < count) fetchBody(candidates[i + kAhead]);
        consider(*candidates[i]);
    }
}

// Leaves in the trigger's touches only those that go on, and lists in `found`, which is empty, what began and ended.
void Look(ColliderLink& trigger, const ColliderIndex& index, uint32_t layers, Findings& found) {
    std::vector<ColliderSpell>& touches = trigger.touches;
    const TouchFinder finder(touches);
    // Kept from look to look. Not bytes, which may alias anything: the look would read the trigger and the finder
    // again after every mark.
    static std::vector<Going> goesOn;
    goesOn.assign(touches.size(), Going::ends);
    // A kept neighbour remembers whether it overlapped the trigger, which holds until either is measured again. In
    // place in both loops, as a look in a crowd considers hundreds.
    const auto consider = [&](const ColliderLink& other, ColliderLink::Neighbour* memory)
        __attribute__((always_inline)) {
        if (other.body == trigger.body) return;  // parts of one body, or both scenery
        const bool isKnown = memory && memory->measure == other.measures;
        const bool overlaps = isKnown ? memory->overlaps : Overlap(trigger.figure, other.figure);
        if (memory && !isKnown) *memory = {memory->link, other.measures, overlaps};
        if (!other.IsSimulated()) return;
        // A touch that goes on overlaps; one that does not is an exit already, which a sweep across cannot undo. So a
        // collider apart from the trigger matters only if the two moved apart, and then only if it is new to it.
        if (overlaps) {
            if (const auto place = finder.Find(other.serial)) {
                goesOn[*place] = Going::on;
            } else if (const auto fraction = trigger.sweep != other.sweep ? MeetingTime(trigger, other) : 1.0f) {
                found.entries.push_back({*fraction, other.Spell()});
            }
        } else if (trigger.sweep != other.sweep && !finder.Find(other.serial)) {
            if (const auto fraction = MeetingTime(trigger, other)) found.entries.push_back({*fraction, other.Spell()});
        }
    };
    if (trigger.IsSimulated() && trigger.proxy >= 0 && trigger.keptProxy >= 0) {
        for (ColliderLink::Neighbour& neighbour : trigger.neighbours) consider(*neighbour.link, &neighbour);
    } else if (trigger.IsSimulated() && trigger.proxy >= 0) {
        // In place in both of the walk's loops.
        const auto considerNew = [&](const ColliderLink& other) __attribute__((always_inline)) {
            consider(other, nullptr);
        };
        ForEachCandidate(trigger, index, layers, considerNew);
    }

    // Most touches of a sense go on from look to look, and stay where they are until the first that ends: most looks
    // end none, and leave the list as it is, and the rest end a few. Each run of those that go on between two that end
    // moves down in one piece.
    const Going* const marks = goesOn.data();
    ColliderSpell* const spells = touches.data();
    const size_t count = touches.size();
    const auto nextEnded = [&](size_t from) {
        return static_cast<size_t>(std::find(marks + from, marks + count, Going::ends) - marks);
    };
    size_t kept = nextEnded(0);
    for (size_t ended = kept; ended < count;) {
        found.exits.push_back(spells[ended]);
        const size_t next = nextEnded(ended + 1);
        kept = std::copy(spells + ended + 1, spells + next, spells + kept) - spells;
        ended = next;
    }
    touches.resize(kept);
    std::ranges::sort(found.entries, {},
                      [](const Entry& entry) { return std::pair(entry.fraction, entry.other.serial); });
}

// Takes a projectile back along its step, so that a handler finds it where it struck and not inside the wall.
class Flight {
public:
    explicit Flight(const ColliderLink& trigger) {
        if (trigger.sweep == Vec2{} || !trigger.body || trigger.body->Travel() == Vec2{} ||
            trigger.body->HasSolidCollider())
            return;
        body_ = Ref<Body>(&trigger.body->body);
        start_ = trigger.body->Start();
        travel_ = trigger.body->Travel();
        velocity_ = body_->Velocity();
        position_ = body_->Owner()->Position2D();
    }

    // False when a handler has stopped, turned, moved or destroyed it: the rest of the step then never happened.
    bool GoTo(float fraction) {
        if (!body_) return true;
        const bool fliesOn = body_->simulated && body_->Velocity() == velocity_ && body_->Position2D() == position_ &&
                             !Stage::Get().IsDoomed(body_) && !Stage::Get().IsDoomed(body_->Owner());
        if (!fliesOn) return false;
        body_->Owner()->SetPosition2D(start_ + travel_ * fraction);
        position_ = body_->Position2D();
        return true;
    }

private:
    Ref<Body> body_;
    Vec2 start_;
    Vec2 travel_;
    Vec2 position_;
    Vec2 velocity_;
};

void DeliverEntries(const ColliderSpell& trigger, const std::vector<Entry>& entries) {
    if (entries.empty() || !TakesPart(trigger)) return;
    Flight flight(*trigger.Link());
    for (const Entry& entry : entries) {
        if (!TakesPart(entry.other)) continue;
        if (!flight.GoTo(entry.fraction)) return;
        std::vector<ColliderSpell>& touches = trigger.Link()->touches;
        touches.insert(std::ranges::lower_bound(touches, entry.other.serial, {}, &ColliderSpell::serial), entry.other);
        TellBoth(trigger.collider, entry.other.collider, Callback::TriggerEnter, &Component::OnTriggerEnter);
        if (!TakesPart(trigger)) return;
    }
    flight.GoTo(1);
}

bool HearsStays(const SceneObject& object) {
    return (object.ComponentCallbacks() >> static_cast<int>(Callback::TriggerStay) & 1) != 0;
}

void DeliverStays(const ColliderSpell& trigger) {
    for (size_t i = 0; TakesPart(trigger) && i < trigger.Link()->touches.size(); ++i) {
        const ColliderLink& link = *trigger.Link();
        const ColliderSpell other = link.touches[i];
        const ColliderLink* otherLink = other.Link();
        if (!otherLink || !otherLink->IsSimulated()) continue;
        // Most stays in a crowd have no listener on either side, and those need not visit either collider.
        if (!HearsStays(link.object) && !HearsStays(otherLink->object)) continue;
        TellBoth(trigger.collider, other.collider, Callback::TriggerStay, &Component::OnTriggerStay);
    }
}

}  // namespace

void UpdateTrigger(const ColliderSpell& trigger, PhysicsWorld& world) {
    ColliderLink* link = trigger.Link();
    if (!link) return;
    const ColliderIndex& index = world.IndexAround(*link);
    if (!link->trigger) return;

    // A trigger without a body is kept its neighbours from the start, one on a body once it has stood still from one
    // look to the next.
    const bool stoodStill = link->measures == std::exchange(link->measuresAtLook, link->measures);
    if (stoodStill && link->keptProxy < 0 && link->proxy >= 0) world.KeepNeighbours(*link);
    const bool looksEveryStep = world.Matrix().LookInterval(link->layer) == 1;
    // The lists keep their room from look to look, as the senses of a crowd look hundreds of times in a step, and are
    // taken out meanwhile, since handlers may do anything.
    static Findings kept;
    Findings found = std::exchange(kept, {});
    found.exits.clear();
    found.entries.clear();
    Look(*link, index, world.Matrix().MetBy(link->layer), found);
    DeliverTriggerExits(trigger.collider, found.exits);
    DeliverEntries(trigger, found.entries);
    kept = std::move(found);
    if (looksEveryStep) DeliverStays(trigger);
}

void DeliverTriggerExits(const Ref<Collider>& trigger, const std::vector<ColliderSpell>& touches) {
    for (const ColliderSpell& other : touches) {
        TellBoth(trigger, other.collider, Callback::TriggerExit, &Component::OnTriggerExit);
    }
}

}  // namespace gloam
