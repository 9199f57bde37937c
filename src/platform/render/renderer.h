// The base of everything that cameras draw. A subclass says where it lies and paints itself into a batch.
#pragma once

#include <optional>
#include <vector>

#include "platform/render/batch.h"
#include "platform/render/sorting.h"

namespace gloam {

class Renderer : public Component {
public:
    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;
    Shared<Material> material;
    MaskSide maskSide = MaskSide::none;

    ~Renderer() override;

    // In world space; it may be too large, never too small.
    virtual Rect Bounds() const = 0;
    // The same in the object's own space, for a renderer whose Bounds() are ToWorld() of it; none for the others.
    // With it, a look at visibility works out the object's pose only when the renderer may lie across a view's edge.
    virtual std::optional<Rect> LocalBounds() const { return std::nullopt; }
    // The batch arrives with the object's transform and this renderer's material set.
    virtual void Draw(Batch& batch) = 0;

    // Whether an enabled camera has it in view. Works without a window.
    bool IsVisible() const;

    // A subclass that overrides these must call them.
    void OnEnable() override;
    void OnDisable() override;

    // The enabled renderers, in no particular order.
    static const std::vector<Renderer*>& All();

protected:
    // The world rectangle around a rectangle of the object's own space.
    Rect ToWorld(const Rect& local) const;

private:
    // Where the object lay in its root's space when its bounds were last measured. Most renderers hang below a moving
    // root, such as a creature's figure, and keep their place in it while it walks.
    struct Placement {
        SceneObject::Lineage lineage;
        Affine fromRoot;
    };

    // The bounds as found from the root's pose and the placement, widened by more than rounding could move them, so
    // that they hold the measured bounds: a camera that does not see these does not see the measured bounds either,
    // and one that sees all of them sees the measured bounds too. None without a placement that holds.
    std::optional<Rect> Reach(const Rect& local) const;
    void NotePlacement() const;
    void Unlist();

    int slot_ = -1;
    mutable std::optional<Placement> placement_;
};

}  // namespace gloam
