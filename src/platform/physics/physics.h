// Questions to the physical world. Queries see every enabled collider on the given layers as it stands at this moment,
// triggers included. Overlaps answer oldest collider first, casts nearest first.
#pragma once

#include <vector>

#include "platform/physics/body.h"
#include "platform/physics/collider.h"

namespace gloam {

// False when nothing was hit. A cast that starts inside a collider hits it at distance 0.
struct RayHit {
    Ref<Collider> collider;
    Vec2 point;  // where the ray, or the centre of the cast circle, came to rest
    Vec2 normal;
    float distance = 0;

    explicit operator bool() const { return static_cast<bool>(collider); }
};

namespace Physics {

inline constexpr LayerMask kAllLayers = LayerMask::All();

// The length of `direction` does not matter; a zero direction tests the origin alone.
RayHit Raycast(Vec2 origin, Vec2 direction, float distance = kInfinity, LayerMask layers = kAllLayers);
std::vector<RayHit> RaycastAll(Vec2 origin, Vec2 direction, float distance = kInfinity, LayerMask layers = kAllLayers);
RayHit Linecast(Vec2 from, Vec2 to, LayerMask layers = kAllLayers);
// Whether Linecast() would hit anything, without finding what is nearest: the brains ask it many times in a step.
bool AnythingOnLine(Vec2 from, Vec2 to, LayerMask layers = kAllLayers);

// What one who looks along a line again and again, a little moved each time, remembers of the last line that the solid
// cells of a wall stopped, and how deep into them it went; or else of the last line that passed a wall's cells, and how
// near it came to them.
struct LineMemory {
    Ref<Collider> wall;
    uint64_t serial = 0;    // the wall's, as the world files it
    uint32_t measures = 0;  // the wall's count of measures then: its cells and place are the same while this is
    Vec2 from;
    Vec2 end;
    float reach = 0;     // how far either end may have moved since for the line to be stopped still, or to pass still
    bool clear = false;  // the line passed the wall's cells
};
// The same answer. While the wall stands as it was and is still asked about, a line whose ends lie within `reach` of
// the remembered line's is stopped too, and is not followed again; or, past a wall that it passed, it passes that wall
// too, and is not followed through its cells again.
bool AnythingOnLine(Vec2 from, Vec2 to, LayerMask layers, LineMemory& memory);
RayHit CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layers = kAllLayers);

Ref<Collider> OverlapPoint(Vec2 point, LayerMask layers = kAllLayers);
std::vector<Ref<Collider>> OverlapPointAll(Vec2 point, LayerMask layers = kAllLayers);
Ref<Collider> OverlapCircle(Vec2 center, float radius, LayerMask layers = kAllLayers);
std::vector<Ref<Collider>> OverlapCircleAll(Vec2 center, float radius, LayerMask layers = kAllLayers);
// Boxes are not rotated.
Ref<Collider> OverlapBox(Vec2 center, Vec2 size, LayerMask layers = kAllLayers);
std::vector<Ref<Collider>> OverlapBoxAll(Vec2 center, Vec2 size, LayerMask layers = kAllLayers);

// Whether colliders on the two layers block and sense each other.
bool LayersMeet(int layer, int otherLayer);

}  // namespace Physics
}  // namespace gloam
