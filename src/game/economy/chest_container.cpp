#include "game/economy/chest_container.h"

namespace gloam {

REFLECT(ChestContainer, Component) {
    FIELDS(defaultSelected);
}

}  // namespace gloam
