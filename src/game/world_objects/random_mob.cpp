#include "game/world_objects/random_mob.h"

namespace gloam {

REFLECT(RandomMob, Component) {
    FIELDS(next, chance);
}

}  // namespace gloam
