#include "game/saving/temp_saving_manager.h"

namespace gloam {

REFLECT(TempSavingManager, Component) {}

}  // namespace gloam
