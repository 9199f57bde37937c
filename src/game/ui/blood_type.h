// The kinds of stain that a wounded creature leaves on the floor.
#pragma once

namespace gloam {

enum class BloodType { _none, normal, poison, plasma };

}  // namespace gloam
