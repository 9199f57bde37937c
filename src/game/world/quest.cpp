#include "game/world/quest.h"

namespace gloam {

REFLECT(Quest, Asset) {}

}  // namespace gloam
