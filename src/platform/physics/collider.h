// The shapes that block, sense and answer queries. A collider lies on its own object's layer and follows its
// transform. Without a Body on its object or above it, it is part of the scenery.
//
// A trigger blocks nothing and reports what touches it, provided that one of the two has a Body. The components on the
// objects of both colliders get OnTriggerEnter, Stay and Exit. Two solid colliders report OnCollisionEnter, Stay and
// Exit to their own objects and to those of their bodies. A collider that is switched off leaves at the next step; a
// destroyed one leaves without a word, so a handler is never given a dead reference. Disabled components are told too.
#pragma once

#include <vector>

#include "platform/scene/scene.h"

namespace gloam {

class Body;
class ColliderLink;
struct Convex;
struct Figure;

class Collider : public Component {
public:
    bool IsTrigger() const { return trigger_; }
    void SetTrigger(bool trigger) { Change(trigger_, trigger); }
    // From the object's origin, in its local space.
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset) { Change(offset_, offset); }

    // The offset as a point of the world.
    Vec2 Center() const;
    // In the world; also answers while the collider is switched off.
    Rect Bounds() const;
    bool Contains(Vec2 point) const;
    Ref<Body> AttachedBody() const;
    // What a trigger touched at the last step, oldest collider first; empty for a solid collider.
    std::vector<Ref<Collider>> Contacts() const;

    // The collider's geometry as `place` maps its local space.
    virtual Figure Placed(const Affine& place) const = 0;
    // For a collider that is always a circle, writes the centre and radius that Placed() would give into `circle`,
    // which is left as it is otherwise, and tells which it did. A crowd's every collider is measured again after each
    // step, and a whole figure built and dropped for each was most of that.
    virtual bool PlaceCircle(const Affine& place, Convex& circle) const;

    void OnEnable() override;
    void OnDisable() override;
    void OnTransformChanged() override;
    void OnLayerChanged() override { Reshape(); }
    void OnParentChanged() override { Reshape(); }
    void OnFieldsChanged() override { Reshape(); }

protected:
    // Has the world look at the collider again before its next step or query.
    void Reshape();

    template <class T>
    void Change(T& field, const T& value) {
        field = value;
        Reshape();
    }

private:
    friend class ColliderLink;
    friend class PhysicsWorld;
    REFLECTED;

    bool trigger_ = false;
    Vec2 offset_;
    ColliderLink* link_ = nullptr;  // owned by the world while the collider is enabled
};

// Grows with the larger of the two scales.
class CircleCollider : public Collider {
public:
    float Radius() const { return radius_; }
    void SetRadius(float radius) { Change(radius_, radius); }

    Figure Placed(const Affine& place) const override;
    bool PlaceCircle(const Affine& place, Convex& circle) const override;

private:
    REFLECTED;

    float radius_ = 0.5f;
};

class BoxCollider : public Collider {
public:
    Vec2 Size() const { return size_; }
    void SetSize(Vec2 size) { Change(size_, size); }

    Figure Placed(const Affine& place) const override;

private:
    REFLECTED;

    Vec2 size_{1, 1};
};

// The convex hull of three to eight points. Build a hollow shape from several.
class PolygonCollider : public Collider {
public:
    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(const std::vector<Vec2>& points) { Change(points_, points); }

    Figure Placed(const Affine& place) const override;
    void Validate() const override;

private:
    REFLECTED;

    std::vector<Vec2> points_;
};

// A contact between two solid colliders, as one of them sees it.
struct Collision {
    Ref<Collider> collider;   // the other one
    Ref<SceneObject> object;  // the other body's object; the other collider's own when it has no body
    Ref<Collider> ownCollider;
    Vec2 point;
    Vec2 normal;  // away from the other collider
};

}  // namespace gloam
