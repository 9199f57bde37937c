// Turns Box2D's touching fixtures into enter, stay and exit between colliders. Comparing step with step, and not
// listening to Box2D, makes a wall of many edges one contact and keeps a contact through a change of shape.
#pragma once

#include <box2d/b2_collision.h>
#include <box2d/b2_world.h>

#include <vector>

#include "platform/physics/collider_link.h"

namespace gloam {

// A key and a place, as a sorting moves them.
using PackedKey = std::pair<uint64_t, uint32_t>;

// Sorts as sorting the pairs would, for places given in rising order: by key, and those with equal keys in the order
// given. Many are sorted by a pass for each byte that some key has set, which costs in proportion to their count;
// `spare` keeps room for the passes.
void SortPackedKeys(std::vector<PackedKey>& keys, std::vector<PackedKey>& spare);

class SolidContacts {
public:
    // `removals` counts the links that the world has removed.
    explicit SolidContacts(const uint64_t& removals) : removals_(removals) {}

    // Right after the solver's step, before any handler runs.
    void Gather(b2World& solver);
    void Deliver();
    // Keeps the contacts, and no room for more.
    void GiveBackRoom();

    struct Pair {
        ColliderSpell older;
        ColliderSpell newer;
        // Its place among the touches of its gathering.
        uint32_t touch;
        // Whether Box2D's contact has the newer collider first, and so its normal from the newer to the older.
        bool newerFirst;
        // As gathered: the links of both spells for as long as no link is removed.
        ColliderLink* olderLink;
        ColliderLink* newerLink;

        std::pair<uint64_t, uint64_t> Key() const { return {older.serial, newer.serial}; }
    };
    // What Box2D knew of a touch when it was gathered, from which its point and normal are worked out as Box2D would
    // have worked them out then. Most pairs in a crowd are never told, and a pair that is told may be told only when it
    // ends, a step later.
    struct Touch {
        b2Manifold manifold;
        b2Transform first;
        b2Transform second;
        float firstRadius;
        float secondRadius;
    };

private:
    void SortGathered();

    std::vector<Pair> previous_;  // both by key
    std::vector<Pair> current_;
    std::vector<Touch> previousTouches_;  // of previous_'s gathering and current_'s, in Box2D's order
    std::vector<Touch> touches_;
    std::vector<Pair> gathered_;      // in Box2D's order
    std::vector<PackedKey> order_;    // packed keys of gathered_, and where each lies in it
    std::vector<PackedKey> sorting_;  // room for sorting them
    uint64_t gatherings_ = 0;
    const uint64_t& removals_;
    uint64_t removalsAtGathering_ = 0;
};

}  // namespace gloam
