#include "platform/render/renderer.h"

#include "platform/render/camera.h"

namespace gloam {
namespace {

// Never destroyed: components may outlive the statics.
std::vector<Renderer*>& Enlisted() {
    static auto& renderers = *new std::vector<Renderer*>;
    return renderers;
}

constexpr float kRoundingSlack = 1e-3f;
constexpr float kLeastRootArea = 1e-3f;

// Every look at visibility takes one, and most take no more: built into them rather than called.
[[gnu::always_inline]] inline Rect Enclosing(const Affine& world, const Rect& local) {
    const Vec2 across = world.xAxis * local.width;
    const Vec2 up = world.yAxis * local.height;
    return Rect::FromCenter(world.Point(local.Center()),
                            {std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)});
}

// Whether `inner` lies inside `outer` clear of its edges: then whatever lies within `inner`, even a point, overlaps
// `outer`.
constexpr bool WellInside(const Rect& inner, const Rect& outer) {
    return outer.x < inner.x && inner.x + inner.width < outer.x + outer.width && outer.y < inner.y &&
           inner.y + inner.height < outer.y + outer.height;
}

}  // namespace

REFLECT_ENUM(SortingLayer, Background, Floor, Decals, Shadows, Walls, Default, Environment, Items, Mob, Character,
             Projectiles, Effects, Roof, Overlay, Interface);
REFLECT_ENUM(MaskSide, none, inside, outside);
REFLECT(SortingGroup, Component) {
    FIELDS(sortingLayer, sortingOrder);
}
REFLECT(Renderer, Component) {
    FIELDS(sortingLayer, sortingOrder, material, maskSide);
}

Renderer::~Renderer() {
    Unlist();
}

const std::vector<Renderer*>& Renderer::All() {
    return Enlisted();
}

// Animators ask it of their figures in every frame: what it calls here is built in.
[[gnu::flatten]] bool Renderer::IsVisible() const {
    if (slot_ < 0) return false;
    const int layer = Owner()->Layer();
    const std::optional<Rect> local = LocalBounds();
    const std::optional<Rect> reach = local ? Reach(*local) : std::nullopt;
    // Worked out once, and only for a camera that shows the layer and may see the renderer, across its view's edge.
    Rect bounds;
    bool measured = false;
    for (const Camera* camera : Camera::Live()) {
        if (!camera->cullingMask.Contains(layer)) continue;
        const Rect view = camera->WorldRect();
        if (reach) {
            if (!view.Overlaps(*reach)) continue;
            // The measured bounds lie within the reach, which is all this camera's view: no need to measure them.
            if (WellInside(*reach, view)) return true;
        }
        if (!std::exchange(measured, true)) {
            bounds = local ? ToWorld(*local) : Bounds();
            if (local) NotePlacement();
        }
        if (view.Overlaps(bounds)) return true;
    }
    return false;
}

std::optional<Rect> Renderer::Reach(const Rect& local) const {
    if (!placement_ || placement_->lineage != Owner()->LineageInRoot()) return std::nullopt;
    const Rect near = Enclosing(placement_->lineage.root->World() * placement_->fromRoot, local);
    // Float rounding moves the bounds by millionths of their size and place; this allows a thousand times more.
    return near.Expanded(kRoundingSlack *
                         (1 + std::abs(near.x) + std::abs(near.y) + std::abs(near.width) + std::abs(near.height)));
}

// Called with the object's pose just worked out. A root that flattens the plane, or nearly, has no placement to give.
void Renderer::NotePlacement() const {
    const SceneObject::Lineage lineage = Owner()->LineageInRoot();
    if (placement_ && placement_->lineage == lineage) return;
    const Affine& root = lineage.root->World();
    if (!(std::abs(Cross(root.xAxis, root.yAxis)) >= kLeastRootArea)) {
        placement_.reset();
        return;
    }
    placement_ = Placement{lineage, root.Inverse() * Owner()->World()};
}

void Renderer::OnEnable() {
    if (slot_ >= 0) return;
    slot_ = Count(Enlisted());
    Enlisted().push_back(this);
}

void Renderer::OnDisable() {
    Unlist();
}

void Renderer::Unlist() {
    if (slot_ < 0) return;
    Renderer* last = Enlisted().back();
    Enlisted()[slot_] = last;
    last->slot_ = slot_;
    Enlisted().pop_back();
    slot_ = -1;
}

Rect Renderer::ToWorld(const Rect& local) const {
    return Enclosing(Owner()->World(), local);
}

}  // namespace gloam
