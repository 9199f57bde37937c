// How well one colour reads against another.
#pragma once

#include "platform/common/color.h"

namespace gloam {

// How far apart two opaque colours stand for a reader, by their relative luminance: 1 for the same, 21 for black on
// white. Text wants 4.5 against what it is read on.
float ContrastRatio(Color a, Color b);

}  // namespace gloam
