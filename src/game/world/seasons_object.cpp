#include "game/world/seasons_object.h"

namespace gloam {

REFLECT(SeasonsObject, Component) {
    FIELDS(active);
}

}  // namespace gloam
