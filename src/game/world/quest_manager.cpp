#include "game/world/quest_manager.h"

namespace gloam {

REFLECT(QuestManager, Component) {}

}  // namespace gloam
