// What one camera sees, in the order of drawing.
#pragma once

#include "platform/render/renderer.h"

namespace gloam {

struct DrawList {
    static DrawList Gather(const Rect& view, LayerMask layers);

    std::vector<Renderer*> masks;
    std::vector<Renderer*> renderers;
};

}  // namespace gloam
