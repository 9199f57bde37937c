// What a quest asks for.
#pragma once

namespace gloam {

enum class QuestTypes { KILLING_MONSTERS, KILLING_MONSTERS_CLASS, FIND_ITEM, MOVE_TO_FLOOR, TELL_WITH_NPC };

}  // namespace gloam
