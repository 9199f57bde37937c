// Lays sprites out on one labelled picture, so that an author can judge a whole sheet at a glance.
#pragma once

#include <string>
#include <vector>

#include "platform/render/bitmap.h"

namespace gloam {

struct ContactCell {
    std::string label;
    Bitmap picture;
    Vec2 pivot;  // Pixels from the picture's lower left corner.
};

Bitmap ComposeContactSheet(const std::vector<ContactCell>& cells);

}  // namespace gloam
