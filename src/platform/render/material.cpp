/*
 * Registers the blend modes and the material's fields for reflection, under the kind "material".
 */
#include "platform/render/material.h"

namespace gloam {

REFLECT_ENUM(Blend, over, multiply, erase);
REFLECT(Material, Asset) {
    type.Kind("material");
    FIELDS(color, lit, grey, fill, additive, blend, outlineColor, outlineWidth, shader, floats, vectors, textures);
}

}  // namespace gloam
