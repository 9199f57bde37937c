// The bot's picture of where a hero can walk. Unlike the monsters' grid it leads through doors and barrels, goes round
// traps, and is fine enough to slip between furniture.
#pragma once

#include <deque>
#include <map>
#include <optional>

#include "platform/scene/scene.h"

namespace gloam {

class Terrain {
public:
    struct Destination {
        Vec2 point;
        float reach = 0;     // how near is near enough
        float handicap = 0;  // counts as that much more of a walk
    };
    struct Route {
        int destination = 0;
        std::deque<Vec2> steps;
    };

    static constexpr LayerMask kBarriers = LayerMask::Of({0, 8, 21, 23, 25});
    // The breadth of the lane that a shot needs clear.
    static constexpr float kShotWidth = 0.3f;

    // The way to the destination that is nearest on foot.
    std::optional<Route> FindRoute(Vec2 from, const std::vector<Destination>& destinations);
    bool IsSafe(Vec2 point);
    // Doors open and walls fall, so what was seen does not hold for long. Spike plates are looked up again too.
    void Forget();
    // Makes a place where the hero got caught dearer for good.
    void Shun(Vec2 point);

    // Nothing solid lies between, but for the thing at the far end itself.
    static bool IsInSight(Vec2 from, Vec2 to, Ref<SceneObject> thing = {}, float width = 0);
    // At this very moment: spikes that are down do not count.
    static bool IsHazardous(Vec2 point);
    static bool IsBreakable(const Collider& collider);

private:
    float CostOf(Vec2i node);

    std::map<Vec2i, float> costs_, shunned_;
    // Where spikes lie: a player sees the plate while its spikes are down, when its collider is switched off, and the
    // bones that hide theirs until someone steps near.
    std::vector<Rect> spikes_;
};

}  // namespace gloam
