#include "game/coop/open_room.h"

namespace gloam {

REFLECT(OpenRoom, NetListener) {}

}  // namespace gloam
