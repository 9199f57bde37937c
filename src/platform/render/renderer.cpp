#include "platform/render/renderer.h"

#include "platform/render/camera.h"

namespace gloam {
namespace {

// Never destroyed: components may outlive the statics.
std::vector<Renderer*>& Enlisted() {
    static auto& renderers = *new std::vector<Renderer*>;
    return renderers;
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

bool Renderer::IsVisible() const {
    if (slot_ < 0) return false;
    const int layer = Owner()->Layer();
    // Worked out once, and only for a camera that shows the layer.
    Rect bounds;
    bool measured = false;
    for (const Camera* camera : Camera::Live()) {
        if (!camera->cullingMask.Contains(layer)) continue;
        if (!std::exchange(measured, true)) bounds = Bounds();
        if (camera->WorldRect().Overlaps(bounds)) return true;
    }
    return false;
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
    const Affine& world = Owner()->World();
    const Vec2 across = world.xAxis * local.width;
    const Vec2 up = world.yAxis * local.height;
    return Rect::FromCenter(world.Point(local.Center()),
                            {std::abs(across.x) + std::abs(up.x), std::abs(across.y) + std::abs(up.y)});
}

}  // namespace gloam
