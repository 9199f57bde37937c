// Something drawn over the whole screen after all cameras, in pixels from the lower left corner: the interface.
#pragma once

#include <functional>
#include <vector>

#include "platform/render/batch.h"

namespace gloam {

// Draws for as long as it exists, lower orders first. A static one serves a whole area of the platform.
class Overlay {
public:
    Overlay(int order, std::function<void(Batch&)> draw);
    Overlay(const Overlay&) = delete;
    Overlay& operator=(const Overlay&) = delete;
    ~Overlay();

    static void DrawAll(Batch& batch);

private:
    static std::vector<Overlay*>& All();

    int order_;
    std::function<void(Batch&)> draw_;
};

}  // namespace gloam
