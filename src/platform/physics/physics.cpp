#include "platform/physics/physics.h"

#include "platform/physics/physics_world.h"

namespace gloam::Physics {
namespace {

constexpr float kLongestCast = 1000;

struct Strike {
    Impact impact;
    const ColliderLink* link;
};

std::vector<RayHit> CastAll(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layers, size_t limit) {
    const Vec2 travel = direction.Normalized() * std::clamp(distance, 0.0f, kLongestCast);
    if (!IsFinite(origin) || !IsFinite(travel)) return {};

    const Convex shape = Convex::Circle(origin, radius);
    std::vector<Strike> strikes;
    const auto test = [&](const ColliderLink& link) {
        if (const auto impact = Cast(shape, travel, link.figure)) strikes.push_back({*impact, &link});
    };
    const ColliderIndex& index = PhysicsWorld::Instance().Index(layers.bits);
    if (radius == 0) {
        index.ForEachAlong(origin, origin + travel, layers.bits, test);
    } else {
        index.ForEachNear(Swept(shape.Bounds(), travel), layers.bits, test);
    }
    std::ranges::sort(strikes, {},
                      [](const Strike& each) { return std::pair(each.impact.fraction, each.link->serial); });

    std::vector<RayHit> hits;
    for (const auto& [impact, link] : std::span(strikes).first(std::min(limit, strikes.size()))) {
        const Vec2 way = travel * impact.fraction;
        hits.push_back({link->Spell().collider, origin + way, impact.normal, way.Length()});
    }
    return hits;
}

std::vector<Ref<Collider>> OverlapAll(const Convex& shape, LayerMask layers) {
    const Rect bounds = shape.Bounds();
    if (!ToBox2D(bounds).IsValid()) return {};

    std::vector<const ColliderLink*> links;
    PhysicsWorld::Instance().Index(layers.bits).ForEachNear(bounds, layers.bits, [&](const ColliderLink& link) {
        if (Overlap(shape, link.figure)) links.push_back(&link);
    });
    std::ranges::sort(links, {}, &ColliderLink::serial);

    std::vector<Ref<Collider>> colliders;
    colliders.reserve(links.size());
    for (const ColliderLink* link : links) colliders.push_back(link->Spell().collider);
    return colliders;
}

template <class T>
T FirstOf(const std::vector<T>& all) {
    return all.empty() ? T{} : all.front();
}

}  // namespace

RayHit Raycast(Vec2 origin, Vec2 direction, float distance, LayerMask layers) {
    return CircleCast(origin, 0, direction, distance, layers);
}

std::vector<RayHit> RaycastAll(Vec2 origin, Vec2 direction, float distance, LayerMask layers) {
    return CastAll(origin, 0, direction, distance, layers, std::numeric_limits<size_t>::max());
}

RayHit Linecast(Vec2 from, Vec2 to, LayerMask layers) {
    return Raycast(from, to - from, Distance(from, to), layers);
}

RayHit CircleCast(Vec2 origin, float radius, Vec2 direction, float distance, LayerMask layers) {
    return FirstOf(CastAll(origin, radius, direction, distance, layers, 1));
}

Ref<Collider> OverlapPoint(Vec2 point, LayerMask layers) {
    return FirstOf(OverlapPointAll(point, layers));
}

std::vector<Ref<Collider>> OverlapPointAll(Vec2 point, LayerMask layers) {
    return OverlapCircleAll(point, 0, layers);
}

Ref<Collider> OverlapCircle(Vec2 center, float radius, LayerMask layers) {
    return FirstOf(OverlapCircleAll(center, radius, layers));
}

std::vector<Ref<Collider>> OverlapCircleAll(Vec2 center, float radius, LayerMask layers) {
    return OverlapAll(Convex::Circle(center, radius), layers);
}

Ref<Collider> OverlapBox(Vec2 center, Vec2 size, LayerMask layers) {
    return FirstOf(OverlapBoxAll(center, size, layers));
}

std::vector<Ref<Collider>> OverlapBoxAll(Vec2 center, Vec2 size, LayerMask layers) {
    return OverlapAll(Convex::Box(center, size), layers);
}

bool LayersMeet(int layer, int otherLayer) {
    return PhysicsWorld::Instance().Matrix().Meet(layer % Layers::kCount, otherLayer % Layers::kCount);
}

}  // namespace gloam::Physics
