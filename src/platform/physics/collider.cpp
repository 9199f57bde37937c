/*
 * Places each collider's shape in the world and tells the physics world when it has to look again.
 * Bounds and point tests build the figure from the owner's present transform, so they need no
 * link. A transform change only marks the link as moved, while a change of field, layer or parent
 * goes through Reshape(), which also has the body looked up again.
 */
#include "platform/physics/collider.h"

#include "platform/physics/physics_world.h"

namespace gloam {

REFLECT(Collider, Component) {
    type.AddField("trigger", &Self::trigger_);
    type.AddField("offset", &Self::offset_);
}
REFLECT(CircleCollider, Collider) {
    type.AddField("radius", &Self::radius_);
}
REFLECT(BoxCollider, Collider) {
    type.AddField("size", &Self::size_);
}
REFLECT(PolygonCollider, Collider) {
    type.AddField("points", &Self::points_);
}

Vec2 Collider::Center() const {
    return Owner()->World().Point(offset_);
}

Rect Collider::Bounds() const {
    return Placed(Owner()->World()).Bounds();
}

bool Collider::Contains(Vec2 point) const {
    // A circle of radius 0 stands for the point.
    return Overlap(Convex::Circle(point, 0), Placed(Owner()->World()));
}

Ref<Body> Collider::AttachedBody() const {
    for (Ref<SceneObject> object = Owner(); object; object = object->Parent()) {
        // A disabled body is passed over and the climb goes on, so an enabled one further up can
        // still be found.
        if (const Ref<Body> body = object->GetComponent<Body>(); body && body->Enabled()) return body;
    }
    return nullptr;
}

std::vector<Ref<Collider>> Collider::Contacts() const {
    std::vector<Ref<Collider>> contacts;
    if (!link_) return contacts;
    for (const ColliderSpell& touch : link_->touches) {
        if (touch.Link()) contacts.push_back(touch.collider);
    }
    return contacts;
}

void Collider::OnEnable() {
    PhysicsWorld::Instance().Add(*this);
}

void Collider::OnDisable() {
    if (link_) PhysicsWorld::Instance().Remove(*this);
}

void Collider::OnTransformChanged() {
    if (link_) PhysicsWorld::Instance().MarkMoved(*link_);
}

void Collider::Reshape() {
    // Without a link there is nothing to mark: the new value is already in its field, and Placed()
    // reads it from there.
    if (!link_) return;
    link_->bodyUnknown = true;
    PhysicsWorld::Instance().MarkStale(*link_);
}

bool Collider::PlaceCircle(const Affine&, Convex&) const {
    return false;
}

Figure CircleCollider::Placed(const Affine& place) const {
    Figure placed;
    PlaceCircle(place, placed.convex);
    return placed;
}

bool CircleCollider::PlaceCircle(const Affine& place, Convex& circle) const {
    // Comparing squares leaves a single root to take: axes of length 2 and 3 with radius 0.5 give
    // 1.5.
    const float scaleSquared = std::max(place.xAxis.SqrLength(), place.yAxis.SqrLength());
    circle.points[0] = place.Point(Offset());
    circle.radius = std::abs(radius_ * std::sqrt(scaleSquared));
    return true;
}

Figure BoxCollider::Placed(const Affine& place) const {
    return {.convex = Convex::Box(Offset(), size_, place)};
}

Figure PolygonCollider::Placed(const Affine& place) const {
    // Validate() rejects an empty list, but placing one still gives a figure, a single point at
    // the offset.
    if (points_.empty()) return {.convex = Convex::Circle(place.Point(Offset()), 0)};
    Convex hull;
    // Points past the limit are dropped, which keeps the loop inside the fixed array.
    hull.count = std::min(static_cast<int>(points_.size()), Convex::kMaxPoints);
    // The offset is added in local space, so it turns and scales with the object.
    for (int i = 0; i < hull.count; ++i) hull.points[i] = place.Point(points_[i] + Offset());
    return {.convex = hull};
}

void PolygonCollider::Validate() const {
    if (points_.size() < 3 || points_.size() > Convex::kMaxPoints) {
        throw DataError(Format("a PolygonCollider needs 3 to {0} points", Convex::kMaxPoints));
    }
}

}  // namespace gloam
