/*
 * Registers the health threshold and its picture as reflected fields.
 */
#include "game/world_objects/custom_health_sprite.h"

#include "platform/render/sprite.h"

namespace gloam {

REFLECT(CustomHealthSprite) {
    FIELDS(hpValue, sprite);
}

}  // namespace gloam
