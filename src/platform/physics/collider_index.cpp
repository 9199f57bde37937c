#include "platform/physics/collider_index.h"

namespace gloam {
namespace {

// A body is filed with room to move: this much, or this share of its width if that is more.
constexpr float kLeastSlack = 0.3f;
constexpr float kSlackShare = 0.2f;

b2AABB WithSlack(const ColliderLink& link) {
    const float slack = link.body ? std::max(kLeastSlack, kSlackShare * link.bounds.Size().x) : 0;
    return ToBox2D(link.bounds.Expanded(slack));
}

}  // namespace

void ColliderIndex::Update(ColliderLink& link) {
    b2DynamicTree& tree = trees_[link.layer];
    const b2AABB bounds = ToBox2D(link.bounds);
    const bool isValid = bounds.IsValid();
    if (isValid && link.proxy >= 0 && link.proxyLayer == link.layer && tree.GetFatAABB(link.proxy).Contains(bounds)) {
        return;
    }
    Remove(link);
    if (!isValid) return;
    link.proxy = tree.CreateProxy(WithSlack(link), &link);
    link.proxyLayer = link.layer;
    usedLayers_ |= 1u << link.layer;
}

void ColliderIndex::Remove(ColliderLink& link) {
    if (link.proxy >= 0) trees_[link.proxyLayer].DestroyProxy(std::exchange(link.proxy, -1));
}

}  // namespace gloam
