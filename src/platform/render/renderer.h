// The base of everything that cameras draw. A subclass says where it lies and paints itself into a batch.
#pragma once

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
    void Unlist();

    int slot_ = -1;
};

}  // namespace gloam
