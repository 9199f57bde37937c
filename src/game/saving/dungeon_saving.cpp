#include "game/saving/dungeon_saving.h"

namespace gloam {

REFLECT(DungeonSaving, Component) {}

}  // namespace gloam
